#pragma once

#include "platform/SearchListForm.h"

/// The code-search component's search window.
class frmCodeSearch : public SearchListForm {
    Q_OBJECT
public:
    using SearchListForm::SearchListForm;
};
