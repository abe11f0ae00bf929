-- The staff who prepare template results, and one dental template assigned to the oral
-- prophylaxis.
INSERT INTO Clinical_Area..tbGenericMedTech (Userid, isActive) VALUES ('4001', '1'), ('1002', '0');
INSERT INTO Clinical_Area..tbGenericResultFormats (FormatID, Interpretation, Description, RevenueID) VALUES
    (2, '{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Sans;}{\f1\ftech\fcharset2 Symbol;}}
{\colortbl ;\red0\green0\blue128;}
\viewkind4
\pard\qc {\f0\fs28\b\cf1 ORAL PROPHYLAXIS REPORT}\par
\pard\ql {\f0\fs24 Findings:}\par
\pard\ql{\pntext\f1\''b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\''b7}}\fi-360\li720 {\f0\fs24 Calculus: }\par
\pard\ql{\pntext\f1\''b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\''b7}}\fi-360\li720 {\f0\fs24 Gingiva: }\par
\pard\ql {\f0\fs24 Remarks: }}', 'ORAL PROPHYLAXIS', 'DT');
INSERT INTO Clinical_Area..tbGenericAssignedFormats (RevenueID, Examid, FormatID, Status, UserID, AssignedDate) VALUES
    ('DT', '921', '2', 1, '1001', '2026-03-01 08:00:00');
