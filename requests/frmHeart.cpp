#include "requests/frmHeart.h"

frmHeart::frmHeart() : PickWindow(QStringLiteral("Heart Station"), "lstListHS", "txtHSDept"), lstListHS(list()), txtHSDept(departmentBox()) {}
