#pragma once

#include "platform/SearchListForm.h"

/// The drug and supply pick list.
class frmDrugList : public SearchListForm {
    Q_OBJECT
public:
    using SearchListForm::SearchListForm;
};
