-- The ward exam request window: the ward's exam catalogues (views on the hospital's
-- catalogues, one per list), the departments of its "Other Departments" list, the
-- laboratory profiles, and when and by whom a request was processed and given its
-- result, which the patient's request history shows.

CREATE VIEW Station..LaboratoryExams AS
    SELECT LabExamID AS Code, LabExam AS Description, LabSectionID AS sectioncode, Status, Common
    FROM Build_File..tbCoLabExam;
CREATE VIEW Station..XrayExams AS
    SELECT XrayExamID AS Code, XrayExam AS Description, Status, Common FROM Build_File..tbCoXrayExam;
CREATE VIEW Station..UltraExams AS
    SELECT UltraExamID AS Code, UltraExam AS Description, Status, Common FROM Build_File..tbCoUltraExam;
CREATE VIEW Station..PTExams AS
    SELECT PTExamID AS Code, PTExam AS Description, Status FROM Build_File..tbCoPTExam;
CREATE VIEW Station..CTExams AS
    SELECT CTExamID AS Code, CTExam AS Description, Status FROM Build_File..tbCoCTExam;
CREATE VIEW Station..RTSExams AS
    SELECT RtsExamID AS Code, RtsExam AS Description, Status FROM Build_File..tbCoRtsExam;
CREATE VIEW Station..AudioExams AS
    SELECT AudioExamID AS Code, AudioExam AS Description, Status FROM Build_File..tbCoAudioExam;
CREATE VIEW Station..HSExams AS
    SELECT HSExamID AS Code, HSExam AS Description, Status FROM Build_File..tbCoHSExam;
CREATE VIEW Station..NuclearExams AS
    SELECT NucExamID AS Code, NuclearExam AS Description, Status FROM Build_File..tbCoNucExam;
-- Neurology has no exam catalogue of its own: its exams are other revenue items.
CREATE VIEW Station..NeuroExams AS
    SELECT OtherRevenueID AS Code, OtherRevenue AS Description, Status
    FROM Build_File..tbCoOtherRevenue WHERE OtherSectionID = 'NE';

-- The departments a ward may send requests to besides the laboratory, x-ray and
-- ultrasound, by name.
CREATE TABLE Station..OtherExams (
    RevenueID  VARCHAR(10) PRIMARY KEY,
    ItemName   VARCHAR(100)
);

-- Laboratory profiles: a profile (itself a laboratory exam) and its member exams.
CREATE TABLE Station..tbNurseLabProfile (
    ProfileID  VARCHAR(10) NOT NULL,
    ExamID     VARCHAR(10) NOT NULL,
    PRIMARY KEY (ProfileID, ExamID)
);

ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN ProcessedBy VARCHAR(20);
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN ResultDate DATETIME;
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN ResultBy VARCHAR(20);
-- A patient's history, read at every activation of the request window.
CREATE INDEX Station..ixNurseCommunicationPatient ON Station..tbNurseCommunicationFile (IDNum, RecordStatus);
