#pragma once

#include "data/SqlNames.h"

#include <QString>

class Transaction;

/// True when the account number belongs to a company (the patient header of the charge
/// windows passes the admission's account number).
bool HasCompanyAccount(const QString& accountNum);

/// True when the patient already has a request of this item waiting in the department;
/// the user is told when it was requested. The ward request windows refuse the pick.
bool CheckExamStatus(const QString& idNum, const QString& itemCode, const QString& departmentCode);

/// True when the department processed a request of this item for the patient today and
/// the user answers that it is not to be repeated; false when there is none or the user
/// wants it again. Asked only after CheckExamStatus answered false.
bool CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& departmentCode);

/// The next result number of the department's master table (the highest plus one, "1"
/// for an empty table). Reserves nothing: use the form below in a save.
QString GetNextGenericResultID();

/// The same number taken inside the caller's transaction through TakeNextNumber: the
/// highest number is read under an update lock held until the transaction ends, so two
/// users saving at once cannot get the same number. Throws DbError when no transaction
/// is active. `first` is the number of a table's first result (the ear-care, EMG and EEG
/// windows number from 0).
QString GetNextGenericResultID(Transaction& saving, qlonglong first = 1);

/// The department's master table named by the chosen revenue, as a constant of the
/// program; AppError when no revenue is chosen or the name is not one of the program's.
SqlName ResultMasterTableName();
