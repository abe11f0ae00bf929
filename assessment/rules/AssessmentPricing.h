#pragma once

#include "pricing/rules/ItemPricing.h"

#include <QString>
#include <QVector>

/// How the cash assessment window looks a row up and prices it: which catalogue a
/// department's codes are searched in, and its own rows of the shared price table (the
/// stat re-pricing is the charge grids' shared one too). Cash assessments know no
/// company rates: the patient's situation (HMO account, emergency-room visit, intensive
/// care, room class) and the module settings choose the rate.
namespace assessment {

// ---- Departments ----

/// The code-search kind a department's codes are looked up in: the nine exam
/// catalogues by their department, 0 for the departments whose codes are drugs or
/// supplies only (no code search), other revenue for any other department.
int SearchKindOf(const QString& department);
/// The search kind is one of the nine exam catalogues (priced from RateA or RateG).
bool IsExamKind(int kind);
/// Drug and supply departments whose codes are always chosen from the pick list.
bool AlwaysUsesPickList(const QString& department);
/// The pick list's inventory location for a department: "RS" lists location 134,
/// any other its own row's location.
QString PickListLocation(const QString& department, const QString& rowLocation);
/// A department the clerk types an amount for, without an item code: no item list,
/// no stock items, not a doctor's fee and none of the departments looked up by code.
bool IsFreeAmountDepartment(const QString& revenueId, const QString& withItems, bool searchInventory);

// ---- Rates ----

/// The price table of the cash assessment for the shared item pricing (`PriceItem`):
/// the nine exam departments at RateA, or RateG while `allowAssessmentRateG`; other
/// revenue from the same start rate, then by the patient (socialized pricing: HMO
/// account, emergency-room visit, intensive care, room class A to J; without it: the
/// emergency-room visit's RateI, else RateA, an admission's class). No company rates.
const QVector<pricing::PriceRule>& AssessmentPriceRules();

}
