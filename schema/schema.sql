-- quorvintale PMS: hotel database schema (MySQL 5.7 and 8.0, MariaDB 10.3
-- and later: every statement is SQL that all of them take)
--
-- Load into an empty or existing hotel database with the stock client:
--   mysql --default-character-set=latin1 hotel < schema/schema.sql
--   mariadb --default-character-set=latin1 hotel < schema/schema.sql
--
-- Conventions used throughout:
-- * Every table is latin1.  Arabic text is kept as its Windows-1256 bytes in
--   these latin1 columns; the program connects with the latin1 character set,
--   so the bytes travel unchanged in both directions.
-- * The collation is latin1_bin: values compare byte for byte.  A case- or
--   accent-folding latin1 collation would treat different Arabic letters as
--   equal (for example alef-with-hamza 0xC3 and meem 0xE3 are an upper/lower
--   case pair in latin1), so two different names could match each other.
--   Consequence: comparisons and LIKE on Latin text are case sensitive.
-- * Money is DECIMAL(18,3) (dinars with three decimals).
-- * Room numbers are text (VARCHAR(10)), also where the value is a temporary
--   account number or the company pseudo-room 99999.
-- * Text and number columns are NOT NULL with '' / 0 defaults, so that every
--   insert that leaves a column out works under STRICT_TRANS_TABLES.  Dates
--   and times are nullable.  A few columns are nullable on purpose; each is
--   marked where it is declared.
-- * Table names are written in lower case, here and in every statement of the
--   program, so the same names work on a server with lower_case_table_names=0
--   (the Linux default, names compared letter by letter) or 1, and with
--   databases moved from Windows servers, which hold their tables in lower case.
--   Column names are not case sensitive and keep their usual mixed case.
-- * The program itself never creates tables.  Two column patches exist in the
--   program (Phone on TenantD/Trans/temp, ENation on Nations); those columns are
--   already here, so running a patch only reports that the column exists.

SET NAMES latin1;

-- The load's own session works in one SQL mode on every server: strict, so
-- that no value is cut or changed on the way, but taking zero dates, so that
-- the tables of a hotel's database whose rows a lax server wrote (zero
-- dates) can be altered below; the session's own mode is put back at the
-- end. The program's sessions keep the server's mode.
SET @schema_sql_mode = @@SESSION.sql_mode;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION';
SET SESSION group_concat_max_len = 65535;

-- ------------------------------------------------------------------------
-- A database of an earlier version is not loaded over
-- ------------------------------------------------------------------------

-- This script declares a new database. A hotel's database made by an earlier
-- version is brought up to date by the program itself, started on a
-- workstation with --upgrade (README, "Upgrading a hotel's database"): it
-- takes a backup first, renames the tables an earlier version named in mixed
-- case, declares their dates as the tables below declare theirs, and then
-- runs this script. Loaded over such a database (one of the tables below in
-- mixed case on a server that compares names letter by letter, or a date of
-- theirs that refuses an empty date), this script changes nothing: it says
-- so and fails a statement that names the command, where the stock client
-- stops; a client that goes on after an error (--force, `source`, a desktop
-- tool) then makes the session read only, so that no statement after it
-- changes anything.
-- @own is the list of this script's tables (checked by schema_upgrade_test).
SET @own = CONCAT(
  'info,naflag,staffd,rightsnew,traceop,trace2,list,shifts,backups,status,',
  'statid,rtypes,price,roomcatag,cashsp,mastersp,specialprice,accno,',
  'service,xchange,nations,agency_info,openmove,jobs,places,telcatagory,',
  'telbook,pbxextnames,pbxdaily,tenantd,trans,temp,temperson,personinfo,',
  'prohibted,reminder,changes,portfolio,invno,receiptno,vouchers,newdaily,',
  'transnewdaily,invdetails,transinvdetails,moneytrans,receipt,',
  'trans_receipt,paidout,trans_return,movement,forbiddensrvs,',
  'excludeforbsrvs,details,dailyreserv,bookingheader,bookingdetails,',
  'booktrans,dailystatementnew,tempdailystnew,roombalance,mmovement,',
  'tempdata');
SET @earlier = (SELECT GROUP_CONCAT(DISTINCT table_name ORDER BY table_name SEPARATOR ', ')
  FROM (
  SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = DATABASE()
    AND t.table_type = 'BASE TABLE' AND @@lower_case_table_names = 0
    AND FIND_IN_SET(LOWER(t.table_name), @own) > 0
    AND CAST(t.table_name AS BINARY) <> CAST(LOWER(t.table_name) AS BINARY)
  UNION
  SELECT c.table_name FROM information_schema.columns c WHERE c.table_schema = DATABASE()
    AND FIND_IN_SET(LOWER(c.table_name), @own) > 0 AND c.data_type IN ('date', 'datetime')
    AND (IFNULL(c.column_default, 'NULL') <> 'NULL' OR c.is_nullable = 'NO' AND c.column_key <> 'PRI')
  ) AS earlier);
-- An upgrade stopped before its end leaves its record, the table
-- quorvintale_upgrade, until a run of the program finishes it: loaded over
-- such a database this script changes nothing either, and names the
-- command. The upgrade runs this script itself as its last step, in a
-- session that sets @upgrade_run first.
SET @unfinished = (SELECT COUNT(*) FROM information_schema.tables WHERE table_schema =
  DATABASE() AND table_name = 'quorvintale_upgrade') > 0 AND @upgrade_run IS NULL;
SET @refused = @earlier IS NOT NULL OR @unfinished;
SELECT IF(@unfinished, CONCAT('An upgrade of this database stopped before its end: ',
  'nothing loaded; finish it with the program: quorvintale --upgrade'),
  CONCAT('A database of an earlier version (', @earlier, '): nothing loaded; ',
  'bring it up to date with the program: quorvintale --upgrade')) AS refused FROM DUAL
  WHERE @refused;
SET @s = IF(NOT @refused, 'DO 0', IF(@unfinished,
  'SELECT 1 FROM `upgrade stopped: run quorvintale --upgrade`',
  'SELECT 1 FROM `earlier version: run quorvintale --upgrade`'));
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
-- Reached only by a client that goes on after an error: the session read
-- only. MariaDB and MySQL 5.7 name its access mode tx_read_only, MySQL 8.0
-- transaction_read_only (5.7.20 and later both): each is set, and the one
-- the server lacks fails alone.
SET @s = IF(NOT @refused, 'DO 0', 'SET SESSION tx_read_only = 1');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF(NOT @refused, 'DO 0', 'SET SESSION transaction_read_only = 1');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;

-- ------------------------------------------------------------------------
-- Settings, operators, rights and logs
-- ------------------------------------------------------------------------

-- hotel settings: a single row, read at every activation of the main window
-- TopHeader is the hotel code that selects the per-hotel behaviour
CREATE TABLE IF NOT EXISTS `info` (
  `TopHeader` VARCHAR(50) NOT NULL DEFAULT '',  -- hotel code
  `Name` VARCHAR(100) NOT NULL DEFAULT '',  -- hotel name printed on documents (Arabic)
  `EName` VARCHAR(100) NOT NULL DEFAULT '',  -- hotel name in Latin letters; also used in backup file names
  `ASub` VARCHAR(255) NOT NULL DEFAULT '',  -- Arabic sub-title of documents
  `ESub` VARCHAR(255) NOT NULL DEFAULT '',  -- Latin sub-title of documents
  `Footer` VARCHAR(255) NOT NULL DEFAULT '',  -- footer of documents
  `ReceiptSn` INT NOT NULL DEFAULT 0,  -- 0 receipt/refund numbers taken automatically, 1 typed by hand
  `BFPrice` DECIMAL(18,3) NOT NULL DEFAULT 0  -- breakfast price per person
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- night-audit flag: a single row, updated without a WHERE clause
-- NAF 1 while the night auditor works (postings refused for other levels)
CREATE TABLE IF NOT EXISTS `naflag` (
  `NAF` INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- operators; OperatorID is given by the database (read back with LAST_INSERT_ID())
-- Password2 holds the SHA-1 digest of the password as 40 lower-case hex digits
CREATE TABLE IF NOT EXISTS `staffd` (
  `OperatorID` INT NOT NULL AUTO_INCREMENT,
  `Operator` VARCHAR(100) NOT NULL DEFAULT '',  -- operator name, shown in the sign-in list
  `OpLevel` INT NOT NULL DEFAULT 0,  -- 0..9; 9 is the night auditor
  `Password2` VARCHAR(40) NOT NULL DEFAULT '',  -- SHA-1 hex digest
  `SkinDir` VARCHAR(255) NOT NULL DEFAULT '',  -- appearance chosen by the operator (stored only)
  `Skin` VARCHAR(100) NOT NULL DEFAULT '',
  `UName` VARCHAR(100) NOT NULL DEFAULT '',  -- not used by the program
  PRIMARY KEY (`OperatorID`),
  UNIQUE KEY `ux_staffd_operator` (`Operator`),
  KEY `ix_staffd_password2` (`Password2`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- operator rights: one row per operator, one column per command
-- A column grants its command when it is not 0; a NULL also grants.
-- New rows (added with only uname and UID) take the default 0: a new operator
-- has no rights, not even to sign in (A83), until they are granted in the rights window.
CREATE TABLE IF NOT EXISTS `rightsnew` (
  `uname` VARCHAR(100) NOT NULL DEFAULT '',  -- operator name (StaffD.Operator)
  `UID` INT NOT NULL,  -- operator ID (StaffD.OperatorID)
  `A1` INT NULL DEFAULT 0,  -- one column per menu item / button; non-zero or NULL grants
  `A2` INT NULL DEFAULT 0,
  `A3` INT NULL DEFAULT 0,
  `A4` INT NULL DEFAULT 0,
  `A5` INT NULL DEFAULT 0,
  `A6` INT NULL DEFAULT 0,
  `A7` INT NULL DEFAULT 0,
  `A8` INT NULL DEFAULT 0,
  `A9` INT NULL DEFAULT 0,
  `A10` INT NULL DEFAULT 0,
  `A11` INT NULL DEFAULT 0,
  `A12` INT NULL DEFAULT 0,
  `A13` INT NULL DEFAULT 0,
  `A14` INT NULL DEFAULT 0,
  `A15` INT NULL DEFAULT 0,
  `A16` INT NULL DEFAULT 0,
  `A17` INT NULL DEFAULT 0,
  `A18` INT NULL DEFAULT 0,
  `A19` INT NULL DEFAULT 0,
  `A20` INT NULL DEFAULT 0,
  `A21` INT NULL DEFAULT 0,
  `A22` INT NULL DEFAULT 0,
  `A23` INT NULL DEFAULT 0,
  `A24` INT NULL DEFAULT 0,
  `A25` INT NULL DEFAULT 0,
  `A26` INT NULL DEFAULT 0,
  `A27` INT NULL DEFAULT 0,
  `A28` INT NULL DEFAULT 0,
  `A29` INT NULL DEFAULT 0,
  `A30` INT NULL DEFAULT 0,
  `A31` INT NULL DEFAULT 0,
  `A32` INT NULL DEFAULT 0,
  `A33` INT NULL DEFAULT 0,
  `A34` INT NULL DEFAULT 0,
  `A35` INT NULL DEFAULT 0,
  `A36` INT NULL DEFAULT 0,
  `A37` INT NULL DEFAULT 0,
  `A38` INT NULL DEFAULT 0,
  `A39` INT NULL DEFAULT 0,
  `A40` INT NULL DEFAULT 0,
  `A41` INT NULL DEFAULT 0,
  `A42` INT NULL DEFAULT 0,
  `A43` INT NULL DEFAULT 0,
  `A44` INT NULL DEFAULT 0,
  `A45` INT NULL DEFAULT 0,
  `A46` INT NULL DEFAULT 0,
  `A47` INT NULL DEFAULT 0,
  `A48` INT NULL DEFAULT 0,
  `A49` INT NULL DEFAULT 0,
  `A50` INT NULL DEFAULT 0,
  `A51` INT NULL DEFAULT 0,
  `A52` INT NULL DEFAULT 0,
  `A53` INT NULL DEFAULT 0,
  `A54` INT NULL DEFAULT 0,
  `A55` INT NULL DEFAULT 0,
  `A56` INT NULL DEFAULT 0,
  `A57` INT NULL DEFAULT 0,
  `A58` INT NULL DEFAULT 0,
  `A59` INT NULL DEFAULT 0,
  `A60` INT NULL DEFAULT 0,
  `A61` INT NULL DEFAULT 0,
  `A62` INT NULL DEFAULT 0,
  `A63` INT NULL DEFAULT 0,
  `A64` INT NULL DEFAULT 0,
  `A65` INT NULL DEFAULT 0,
  `A66` INT NULL DEFAULT 0,
  `A67` INT NULL DEFAULT 0,
  `A68` INT NULL DEFAULT 0,
  `A69` INT NULL DEFAULT 0,
  `A70` INT NULL DEFAULT 0,
  `A71` INT NULL DEFAULT 0,
  `A72` INT NULL DEFAULT 0,
  `A73` INT NULL DEFAULT 0,
  `A74` INT NULL DEFAULT 0,
  `A75` INT NULL DEFAULT 0,
  `A76` INT NULL DEFAULT 0,
  `A77` INT NULL DEFAULT 0,
  `A78` INT NULL DEFAULT 0,
  `A79` INT NULL DEFAULT 0,
  `A80` INT NULL DEFAULT 0,
  `A81` INT NULL DEFAULT 0,
  `A82` INT NULL DEFAULT 0,
  `A83` INT NULL DEFAULT 0,
  `A84` INT NULL DEFAULT 0,
  `A85` INT NULL DEFAULT 0,
  `A86` INT NULL DEFAULT 0,
  `A87` INT NULL DEFAULT 0,
  `A88` INT NULL DEFAULT 0,
  `A89` INT NULL DEFAULT 0,
  `A90` INT NULL DEFAULT 0,
  `A91` INT NULL DEFAULT 0,
  `A92` INT NULL DEFAULT 0,
  `A93` INT NULL DEFAULT 0,
  `A94` INT NULL DEFAULT 0,
  `A95` INT NULL DEFAULT 0,
  `A96` INT NULL DEFAULT 0,
  `A97` INT NULL DEFAULT 0,
  `A98` INT NULL DEFAULT 0,
  `A99` INT NULL DEFAULT 0,
  `A100` INT NULL DEFAULT 0,
  PRIMARY KEY (`UID`),
  KEY `ix_rightsnew_uname` (`uname`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- operation log: one row per logged operation
-- XTime keeps the milliseconds (the postings cut theirs to whole seconds)
CREATE TABLE IF NOT EXISTS `traceop` (
  `SN` INT NOT NULL AUTO_INCREMENT,  -- running number
  `Operator` VARCHAR(100) NOT NULL DEFAULT '',  -- operator name as shown in the status bar
  `XDate` DATE NULL DEFAULT NULL,  -- workstation date
  `XTime` TIME(3) NULL DEFAULT NULL,  -- workstation time
  `Operation` VARCHAR(100) NOT NULL DEFAULT '',
  `Details` VARCHAR(500) NOT NULL DEFAULT '',
  `PC` VARCHAR(100) NOT NULL DEFAULT '',  -- workstation name
  `RoomNo` VARCHAR(255) NOT NULL DEFAULT '',  -- room or account ('0' when none); some callers pass a note text
  `PF` INT NOT NULL DEFAULT 0,  -- folio number (0 when none)
  PRIMARY KEY (`SN`),
  KEY `ix_traceop_xdate` (`XDate`, `XTime`),
  KEY `ix_traceop_roomno` (`RoomNo`, `XDate`),
  KEY `ix_traceop_pf` (`PF`),
  KEY `ix_traceop_xdate_sn` (`XDate`, `SN`)  -- the log's period bounds by day
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- screen-guard log: Ctrl+Delete in a grid writes the window caption here
CREATE TABLE IF NOT EXISTS `trace2` (
  `XDate` DATE NULL DEFAULT NULL,  -- workstation date
  `XTime` TIME(3) NULL DEFAULT NULL,  -- workstation time with its fraction
  `opid` INT NOT NULL DEFAULT 0,  -- operator ID
  `Fn` VARCHAR(255) NOT NULL DEFAULT '',  -- window caption
  KEY `ix_trace2_xdate` (`XDate`),
  KEY `ix_trace2_opid` (`opid`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- before-images of rows edited or deleted in the data-repair tool
-- (first 38 fields of the row as text)
CREATE TABLE IF NOT EXISTS `list` (
  `Xdate` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `Operator` VARCHAR(100) NOT NULL DEFAULT '',
  `Operation` VARCHAR(50) NOT NULL DEFAULT '',  -- 'Delete' or 'Before Modify'
  `TableNam` VARCHAR(64) NOT NULL DEFAULT '',
  `F0` TEXT NULL DEFAULT NULL,  -- field values of the row, as text
  `F1` TEXT NULL DEFAULT NULL,
  `F2` TEXT NULL DEFAULT NULL,
  `F3` TEXT NULL DEFAULT NULL,
  `F4` TEXT NULL DEFAULT NULL,
  `F5` TEXT NULL DEFAULT NULL,
  `F6` TEXT NULL DEFAULT NULL,
  `F7` TEXT NULL DEFAULT NULL,
  `F8` TEXT NULL DEFAULT NULL,
  `F9` TEXT NULL DEFAULT NULL,
  `F10` TEXT NULL DEFAULT NULL,
  `F11` TEXT NULL DEFAULT NULL,
  `F12` TEXT NULL DEFAULT NULL,
  `F13` TEXT NULL DEFAULT NULL,
  `F14` TEXT NULL DEFAULT NULL,
  `F15` TEXT NULL DEFAULT NULL,
  `F16` TEXT NULL DEFAULT NULL,
  `F17` TEXT NULL DEFAULT NULL,
  `F18` TEXT NULL DEFAULT NULL,
  `F19` TEXT NULL DEFAULT NULL,
  `F20` TEXT NULL DEFAULT NULL,
  `F21` TEXT NULL DEFAULT NULL,
  `F22` TEXT NULL DEFAULT NULL,
  `F23` TEXT NULL DEFAULT NULL,
  `F24` TEXT NULL DEFAULT NULL,
  `F25` TEXT NULL DEFAULT NULL,
  `F26` TEXT NULL DEFAULT NULL,
  `F27` TEXT NULL DEFAULT NULL,
  `F28` TEXT NULL DEFAULT NULL,
  `F29` TEXT NULL DEFAULT NULL,
  `F30` TEXT NULL DEFAULT NULL,
  `F31` TEXT NULL DEFAULT NULL,
  `F32` TEXT NULL DEFAULT NULL,
  `F33` TEXT NULL DEFAULT NULL,
  `F34` TEXT NULL DEFAULT NULL,
  `F35` TEXT NULL DEFAULT NULL,
  `F36` TEXT NULL DEFAULT NULL,
  `F37` TEXT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- one row per closed cashier shift; the open shift is MAX(ShiftNo)+1
-- and is not stored until it is closed
CREATE TABLE IF NOT EXISTS `shifts` (
  `ShiftNo` INT NOT NULL AUTO_INCREMENT,
  `XDATE` DATE NULL DEFAULT NULL,  -- business date of the close
  `XTIME` TIME NULL DEFAULT NULL,
  `OPERATOR` VARCHAR(100) NOT NULL DEFAULT '',  -- operator name
  `ROOM_SERVICES` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `GEN_SERVICES` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `CASH_MONEY` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- receipts (52, 77) minus refunds (56) of the shift
  `TOTAL_DEBIT` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `RETURNSS` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- refunds (56) of the shift
  `Notes` VARCHAR(255) NOT NULL DEFAULT '',  -- closing note
  PRIMARY KEY (`ShiftNo`),
  KEY `ix_shifts_xdate` (`XDATE`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- one row per set of dumps made by close-with-backup:
-- at most one set per workstation, day and database
CREATE TABLE IF NOT EXISTS `backups` (
  `sn` INT NOT NULL AUTO_INCREMENT,
  `PcName` VARCHAR(100) NOT NULL DEFAULT '',  -- workstation name
  `xdate` DATE NULL DEFAULT NULL,  -- computer date
  `opid` VARCHAR(100) NOT NULL DEFAULT '',  -- database user name from the connection file
  `xdatabase` VARCHAR(64) NOT NULL DEFAULT '',  -- database name
  PRIMARY KEY (`sn`),
  UNIQUE KEY `ux_backups_pc_day_db` (`PcName`, `xdate`, `xdatabase`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- ------------------------------------------------------------------------
-- Rooms, rates, services and reference lists
-- ------------------------------------------------------------------------

-- one row per room with its housekeeping state; the room list of the racks
-- Status: 0 vacant, 1 occupied, 2 under preparation, 3 under maintenance,
-- 4 reserved, 5 blocked
CREATE TABLE IF NOT EXISTS `status` (
  `Room` VARCHAR(10) NOT NULL,
  `Status` INT NOT NULL DEFAULT 0,
  `Description` VARCHAR(50) NOT NULL DEFAULT '',  -- status text
  PRIMARY KEY (`Room`),
  KEY `ix_status_status` (`Status`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- names of the room status codes
CREATE TABLE IF NOT EXISTS `statid` (
  `StatusID` INT NOT NULL,
  `StatusName` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`StatusID`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- room types
CREATE TABLE IF NOT EXISTS `rtypes` (
  `RType` INT NOT NULL,
  `RName` VARCHAR(50) NOT NULL DEFAULT '',
  `BFprice` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- breakfast price of the type
  PRIMARY KEY (`RType`),
  KEY `ix_rtypes_rname` (`RName`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- rates by number of persons, one row per sellable room
-- a number is a room exactly when it has a row here; other numbers are
-- temporary (master) accounts
CREATE TABLE IF NOT EXISTS `price` (
  `Room` VARCHAR(10) NOT NULL,
  `RType` INT NOT NULL DEFAULT 0,
  `Price` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 1 person
  `Price2` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 2 persons
  `Price3` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 3 persons
  `Price4` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 4 persons
  `Price5` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 5 persons
  `Price6` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 6 persons and more
  PRIMARY KEY (`Room`),
  KEY `ix_price_rtype` (`RType`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- per room: copy of its type and rates (rack hints) and its picture file
CREATE TABLE IF NOT EXISTS `roomcatag` (
  `Room` VARCHAR(10) NOT NULL,
  `RType` INT NOT NULL DEFAULT 0,
  `Price` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 1 person
  `Price2` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 2 persons
  `Price3` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 3 persons
  `Price4` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 4 persons
  `Price5` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 5 persons
  `Price6` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- 6 persons and more
  `xpic` VARCHAR(255) NULL DEFAULT '',  -- full path of the room picture; may be empty or NULL
  PRIMARY KEY (`Room`),
  KEY `ix_roomcatag_rtype` (`RType`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- special price of a room for cash guests, one row per room
CREATE TABLE IF NOT EXISTS `cashsp` (
  `roomno` VARCHAR(10) NOT NULL,
  `price` DECIMAL(18,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`roomno`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- special price of a temporary (master) account, one row per account
CREATE TABLE IF NOT EXISTS `mastersp` (
  `accno` INT NOT NULL,  -- account number (TenantD.AccNo)
  `price` DECIMAL(18,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`accno`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- special price of a company per room type
CREATE TABLE IF NOT EXISTS `specialprice` (
  `Comp_ID` INT NOT NULL,  -- Agency_Info.ID
  `Comp_Name` VARCHAR(100) NOT NULL DEFAULT '',
  `RoomType` INT NOT NULL,  -- RTypes.RType
  `Price1` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- one person
  `Price2` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- more than one person
  PRIMARY KEY (`Comp_ID`, `RoomType`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- main accounts: one row per service code
-- 1 room rent, 2..49 charges, 50..54 credits, 55 transfer in, 56 cash refund,
-- 77 company receipt, 78 company refund
CREATE TABLE IF NOT EXISTS `accno` (
  `AccNo` INT NOT NULL,  -- service code
  `AccName` VARCHAR(100) NOT NULL DEFAULT '',  -- Arabic name
  `AccEName` VARCHAR(100) NOT NULL DEFAULT '',  -- English name (invoices)
  `AccType` INT NOT NULL DEFAULT 0,  -- 0 debit, 1 credit
  PRIMARY KEY (`AccNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- services catalogue; category (an AccNo.AccName) and code identify a row
CREATE TABLE IF NOT EXISTS `service` (
  `Catagory` VARCHAR(100) NOT NULL DEFAULT '',
  `Code` INT NOT NULL DEFAULT 0,
  `Service` VARCHAR(100) NOT NULL DEFAULT '',  -- Arabic name
  `EService` VARCHAR(100) NOT NULL DEFAULT '',  -- English name
  `Price` DECIMAL(18,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`Catagory`, `Code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- exchange rates (dinars per unit)
CREATE TABLE IF NOT EXISTS `xchange` (
  `ID` INT NOT NULL,  -- 1 dollar, 2 euro
  `Name` VARCHAR(50) NOT NULL DEFAULT '',
  `ExRate` DECIMAL(18,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (`ID`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- nationalities; the ID is typed by the operator
-- ID 0 stands for "no nationality" (temporary accounts are written with 0)
CREATE TABLE IF NOT EXISTS `nations` (
  `ID` INT NOT NULL,
  `Nation` VARCHAR(50) NOT NULL DEFAULT '',  -- Arabic name
  `ENation` VARCHAR(40) NOT NULL DEFAULT '',  -- English name
  PRIMARY KEY (`ID`),
  KEY `ix_nations_nation` (`Nation`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- paying parties (agencies and companies); ID 0 is the cash guest
-- only the columns the program uses: reports join this table with TenantD and
-- Trans and name some of their columns without a table prefix
CREATE TABLE IF NOT EXISTS `agency_info` (
  `ID` INT NOT NULL,
  `Agency` VARCHAR(100) NOT NULL DEFAULT '',  -- name
  `Comp_Status` TINYINT(1) NOT NULL DEFAULT 1,  -- 1 active
  `DISCOUNT` DECIMAL(7,3) NOT NULL DEFAULT 0,  -- discount percentage
  `NoPrint` TINYINT(1) NOT NULL DEFAULT 0,  -- 1: invoices of this party are not printed
  PRIMARY KEY (`ID`),
  KEY `ix_agency_info_agency` (`Agency`),
  KEY `ix_agency_info_status` (`Comp_Status`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- opening balance of a company current account
CREATE TABLE IF NOT EXISTS `openmove` (
  `AGENCYID` INT NOT NULL DEFAULT 0,
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  KEY `ix_openmove_agencyid` (`AGENCYID`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- occupations offered at check-in
CREATE TABLE IF NOT EXISTS `jobs` (
  `Job` VARCHAR(50) NOT NULL DEFAULT '',
  KEY `ix_jobs_job` (`Job`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- places offered for birth place, coming from, going to and address
CREATE TABLE IF NOT EXISTS `places` (
  `Place` VARCHAR(100) NOT NULL DEFAULT '',
  KEY `ix_places_place` (`Place`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- phone-book categories; the number is chosen by the user
CREATE TABLE IF NOT EXISTS `telcatagory` (
  `CatID` INT NOT NULL,
  `Catagory` VARCHAR(100) NOT NULL DEFAULT '',
  `Color` INT NOT NULL DEFAULT 16777215,  -- colour, white unless chosen
  PRIMARY KEY (`CatID`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- phone book, one row per entry
CREATE TABLE IF NOT EXISTS `telbook` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `CatID` INT NOT NULL DEFAULT 0,
  `Mobile` VARCHAR(30) NOT NULL DEFAULT '',
  `Tel1` VARCHAR(30) NOT NULL DEFAULT '',
  `Tel2` VARCHAR(30) NOT NULL DEFAULT '',
  `Tel3` VARCHAR(30) NOT NULL DEFAULT '',
  `Tel4` VARCHAR(30) NOT NULL DEFAULT '',
  `Fax` VARCHAR(30) NOT NULL DEFAULT '',
  `Email` VARCHAR(100) NOT NULL DEFAULT '',
  `Site` VARCHAR(100) NOT NULL DEFAULT '',
  `Address` VARCHAR(255) NOT NULL DEFAULT '',
  `Notes` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`Sn`),
  KEY `ix_telbook_catid` (`CatID`, `Name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- telephone exchange extensions (filled outside the program)
CREATE TABLE IF NOT EXISTS `pbxextnames` (
  `ExtNo` INT NOT NULL,
  `Status` INT NOT NULL DEFAULT 0,  -- 0 office extension, 1 room extension
  PRIMARY KEY (`ExtNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- telephone exchange call records, one row per call (filled outside the program)
CREATE TABLE IF NOT EXISTS `pbxdaily` (
  `Xdate` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `ExtNo` INT NOT NULL DEFAULT 0,  -- extension
  `DialNo` VARCHAR(30) NOT NULL DEFAULT '',  -- dialled number
  `Exact3Mint` INT NOT NULL DEFAULT 0,  -- call duration
  `CallCost` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Status` INT NOT NULL DEFAULT 0,  -- 1 priced, 0 not priced
  KEY `ix_pbxdaily_xdate` (`Xdate`, `ExtNo`),
  KEY `ix_pbxdaily_extno` (`ExtNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- ------------------------------------------------------------------------
-- Guests, folios and invoice numbers
-- ------------------------------------------------------------------------

-- in-house guests, one row per guest; also the temporary (master) accounts,
-- whose RoomNo is no room of price (numbered 7000..9999)
CREATE TABLE IF NOT EXISTS `tenantd` (
  `ID` INT NOT NULL AUTO_INCREMENT,  -- ascending with registration
  `TenantN` VARCHAR(100) NOT NULL DEFAULT '',  -- guest name
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',  -- room, or temporary-account number
  `PF` INT NOT NULL DEFAULT 0,  -- folio number of the stay
  `Invoce_No` INT NOT NULL DEFAULT 0,  -- invoice number
  `AccNo` INT NOT NULL DEFAULT 0,  -- temporary account the stay is charged to (its own number on an account row)
  `AgencyID` INT NOT NULL DEFAULT 0,  -- paying party, Agency_Info.ID (0 cash)
  `NationID` INT NOT NULL DEFAULT 0,  -- Nations.ID (0 none)
  `EnterD` DATE NULL DEFAULT NULL,  -- arrival date
  `ETime` TIME NULL DEFAULT NULL,  -- arrival time
  `ExitDate` DATE NULL DEFAULT NULL,  -- expected departure date
  `BD` VARCHAR(20) NOT NULL DEFAULT '',  -- birth date as text dd/mm/yyyy
  `BP` VARCHAR(50) NOT NULL DEFAULT '',  -- birth place
  `Passport` VARCHAR(30) NOT NULL DEFAULT '',
  `NationalID` VARCHAR(30) NOT NULL DEFAULT '',
  `Gender` VARCHAR(20) NOT NULL DEFAULT '',
  `Job` VARCHAR(50) NOT NULL DEFAULT '',
  `Address` VARCHAR(100) NOT NULL DEFAULT '',
  `ComeFrom` VARCHAR(50) NOT NULL DEFAULT '',
  `Goingto` VARCHAR(50) NOT NULL DEFAULT '',
  `Email` VARCHAR(100) NOT NULL DEFAULT '',
  `GroupName` VARCHAR(50) NOT NULL DEFAULT '',  -- trip number
  `Company` VARCHAR(100) NOT NULL DEFAULT '',  -- company text typed at check-in
  `GuestNotes` VARCHAR(255) NOT NULL DEFAULT '',
  `GuestType` INT NOT NULL DEFAULT 0,  -- 0 guest, 1 house use
  `GStatus` INT NOT NULL DEFAULT 0,  -- 1 main guest of the room, 0 companion
  `Single` INT NULL DEFAULT NULL,  -- persons in the room; nullable: occupancy is COUNT(Single)
  `ShiftNo` INT NOT NULL DEFAULT 0,  -- check-in shift
  `OpID` INT NOT NULL DEFAULT 0,  -- check-in operator
  `Phone` VARCHAR(30) NOT NULL DEFAULT '',
  `MotherName` VARCHAR(100) NOT NULL DEFAULT '',
  `paxCount` INT NOT NULL DEFAULT 0,
  `Blk` INT NOT NULL DEFAULT 0,  -- 1 account suspended, 0 active
  PRIMARY KEY (`ID`),
  KEY `ix_tenantd_roomno` (`RoomNo`),
  KEY `ix_tenantd_pf` (`PF`),
  KEY `ix_tenantd_invoce_no` (`Invoce_No`),
  KEY `ix_tenantd_accno` (`AccNo`),
  KEY `ix_tenantd_agencyid` (`AgencyID`),
  KEY `ix_tenantd_nationid` (`NationID`),
  KEY `ix_tenantd_enterd` (`EnterD`),
  KEY `ix_tenantd_tenantn` (`TenantN`),
  KEY `ix_tenantd_gstatus_pf` (`GStatus`, `PF`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- departed guests: the TenantD rows of checked-out stays (history)
-- ID is the guest row's ID copied from TenantD; it repeats (an invoice-only
-- check-out copies rows that are copied again at the final check-out), so the
-- table has its own key Sn
CREATE TABLE IF NOT EXISTS `trans` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `ID` INT NOT NULL DEFAULT 0,  -- TenantD.ID of the guest row
  `TenantN` VARCHAR(100) NOT NULL DEFAULT '',  -- guest name
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',  -- room, or temporary-account number
  `PF` INT NOT NULL DEFAULT 0,  -- folio number of the stay
  `Invoice_No` INT NOT NULL DEFAULT 0,  -- invoice number
  `AccNo` INT NOT NULL DEFAULT 0,  -- temporary account the stay is charged to (its own number on an account row)
  `AgencyID` INT NOT NULL DEFAULT 0,  -- paying party, Agency_Info.ID (0 cash)
  `NationID` INT NOT NULL DEFAULT 0,  -- Nations.ID (0 none)
  `EnterD` DATE NULL DEFAULT NULL,  -- arrival date
  `ETime` TIME NULL DEFAULT NULL,  -- arrival time
  `ExitDate` DATE NULL DEFAULT NULL,  -- departure date (workstation date at check-out)
  `ExitTime` TIME NULL DEFAULT NULL,  -- departure time
  `BD` VARCHAR(20) NOT NULL DEFAULT '',  -- birth date as text dd/mm/yyyy
  `BP` VARCHAR(50) NOT NULL DEFAULT '',  -- birth place
  `Passport` VARCHAR(30) NOT NULL DEFAULT '',
  `NationalID` VARCHAR(30) NOT NULL DEFAULT '',
  `Gender` VARCHAR(20) NOT NULL DEFAULT '',
  `Job` VARCHAR(50) NOT NULL DEFAULT '',
  `Address` VARCHAR(100) NOT NULL DEFAULT '',
  `ComeFrom` VARCHAR(50) NOT NULL DEFAULT '',
  `Goingto` VARCHAR(50) NOT NULL DEFAULT '',
  `Email` VARCHAR(100) NOT NULL DEFAULT '',
  `GroupName` VARCHAR(50) NOT NULL DEFAULT '',  -- trip number
  `Company` VARCHAR(100) NOT NULL DEFAULT '',  -- company text typed at check-in
  `GuestNotes` VARCHAR(255) NOT NULL DEFAULT '',
  `GuestType` INT NOT NULL DEFAULT 0,  -- 0 guest, 1 house use
  `GStatus` INT NOT NULL DEFAULT 0,  -- 1 main guest of the room, 0 companion
  `Single` INT NULL DEFAULT NULL,  -- persons in the room; nullable: occupancy is COUNT(Single)
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `OpID` INT NOT NULL DEFAULT 0,  -- operator who checked the stay out
  `Phone` VARCHAR(30) NOT NULL DEFAULT '',
  `MotherName` VARCHAR(100) NOT NULL DEFAULT '',
  `paxCount` INT NOT NULL DEFAULT 0,
  `InvFlag` INT NOT NULL DEFAULT 0,  -- 0 room check-out, 1 invoice-only check-out
  PRIMARY KEY (`Sn`),
  KEY `ix_trans_pf` (`PF`),
  KEY `ix_trans_invoice_no` (`Invoice_No`),
  KEY `ix_trans_exitdate` (`ExitDate`),
  KEY `ix_trans_enterd` (`EnterD`),
  KEY `ix_trans_agencyid` (`AgencyID`),
  KEY `ix_trans_nationid` (`NationID`),
  KEY `ix_trans_accno` (`AccNo`),
  KEY `ix_trans_tenantn` (`TenantN`),
  KEY `ix_trans_id` (`ID`),
  KEY `ix_trans_roomno` (`RoomNo`),  -- the data repair tool's filter
  KEY `ix_trans_exitdate_roomno` (`ExitDate`, `RoomNo`),  -- departures by day and room
  KEY `ix_trans_exitdate_count` (`ExitDate`, `GStatus`, `InvFlag`, `AgencyID`),  -- checked-out invoices counted from the index alone
  KEY `ix_trans_passport` (`Passport`)  -- a number contained in a passport looked for in the index
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- transit row of a one-guest move between rooms (empty between moves;
-- one table for all workstations)
CREATE TABLE IF NOT EXISTS `temp` (
  `TenantN` VARCHAR(100) NOT NULL DEFAULT '',
  `NationID` INT NOT NULL DEFAULT 0,
  `Gender` VARCHAR(20) NOT NULL DEFAULT '',
  `Passport` VARCHAR(30) NOT NULL DEFAULT '',
  `NationalID` VARCHAR(30) NOT NULL DEFAULT '',
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',
  `BD` VARCHAR(20) NOT NULL DEFAULT '',
  `ETime` TIME NULL DEFAULT NULL,
  `BP` VARCHAR(50) NOT NULL DEFAULT '',
  `Job` VARCHAR(50) NOT NULL DEFAULT '',
  `Address` VARCHAR(100) NOT NULL DEFAULT '',
  `Single` INT NULL DEFAULT NULL,
  `EnterD` DATE NULL DEFAULT NULL,
  `AgencyID` INT NOT NULL DEFAULT 0,
  `ComeFrom` VARCHAR(50) NOT NULL DEFAULT '',
  `PF` INT NOT NULL DEFAULT 0,
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `ExitDate` DATE NULL DEFAULT NULL,
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `GuestNotes` VARCHAR(255) NOT NULL DEFAULT '',
  `GuestType` INT NOT NULL DEFAULT 0,
  `Email` VARCHAR(100) NOT NULL DEFAULT '',
  `Goingto` VARCHAR(50) NOT NULL DEFAULT '',
  `AccNo` INT NOT NULL DEFAULT 0,
  `GStatus` INT NOT NULL DEFAULT 0,
  `Phone` VARCHAR(30) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- transit row of a guest leaving a shared room (one table for all workstations)
CREATE TABLE IF NOT EXISTS `temperson` (
  `TENANTN` VARCHAR(100) NOT NULL DEFAULT '',
  `NATIONID` INT NOT NULL DEFAULT 0,
  `Gender` VARCHAR(20) NOT NULL DEFAULT '',
  `PASSPORT` VARCHAR(30) NOT NULL DEFAULT '',
  `nationalID` VARCHAR(30) NOT NULL DEFAULT '',
  `Phone` VARCHAR(30) NOT NULL DEFAULT '',
  `MotherName` VARCHAR(100) NOT NULL DEFAULT '',
  `ROOMNO` VARCHAR(10) NOT NULL DEFAULT '',
  `BD` VARCHAR(20) NOT NULL DEFAULT '',
  `ETIME` TIME NULL DEFAULT NULL,
  `BP` VARCHAR(50) NOT NULL DEFAULT '',
  `JOB` VARCHAR(50) NOT NULL DEFAULT '',
  `ADDRESS` VARCHAR(100) NOT NULL DEFAULT '',
  `SINGLE` INT NULL DEFAULT NULL,
  `ENTERD` DATE NULL DEFAULT NULL,
  `AGENCYID` INT NOT NULL DEFAULT 0,
  `COMEFROM` VARCHAR(50) NOT NULL DEFAULT '',
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  `Exitdate` DATE NULL DEFAULT NULL,
  `invoce_No` INT NOT NULL DEFAULT 0,
  `Company` VARCHAR(100) NOT NULL DEFAULT '',
  `paxCount` INT NOT NULL DEFAULT 0,
  `GuestNotes` VARCHAR(255) NOT NULL DEFAULT '',
  `GuestType` INT NOT NULL DEFAULT 0,
  `Email` VARCHAR(100) NOT NULL DEFAULT '',
  `Goingto` VARCHAR(50) NOT NULL DEFAULT '',
  `AccNo` INT NOT NULL DEFAULT 0,
  `GStatus` INT NOT NULL DEFAULT 0,
  `ID` INT NOT NULL DEFAULT 0,  -- TenantD.ID
  `InvFlag` INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- guest archive used to pre-fill check-in
CREATE TABLE IF NOT EXISTS `personinfo` (
  `ID` INT NOT NULL AUTO_INCREMENT,
  `TenantN` VARCHAR(100) NOT NULL DEFAULT '',
  `NationID` INT NOT NULL DEFAULT 0,
  `Gender` VARCHAR(20) NOT NULL DEFAULT '',
  `BD` VARCHAR(20) NOT NULL DEFAULT '',  -- birth date as text dd/mm/yyyy
  `Passport` VARCHAR(30) NOT NULL DEFAULT '',
  `Job` VARCHAR(50) NOT NULL DEFAULT '',
  `BP` VARCHAR(50) NOT NULL DEFAULT '',
  `ComeFrom` VARCHAR(50) NOT NULL DEFAULT '',
  `Address` VARCHAR(100) NOT NULL DEFAULT '',
  `Email` VARCHAR(100) NOT NULL DEFAULT '',
  `Goingto` VARCHAR(50) NOT NULL DEFAULT '',
  `Phone` VARCHAR(30) NOT NULL DEFAULT '',
  `MotherName` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`ID`),
  KEY `ix_personinfo_tenantn` (`TenantN`),
  KEY `ix_personinfo_nationid` (`NationID`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- persons banned from staying, one row per ban
CREATE TABLE IF NOT EXISTS `prohibted` (
  `Passport` VARCHAR(30) NOT NULL DEFAULT '',
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `NationID` VARCHAR(50) NOT NULL DEFAULT '',  -- nationality as typed (free text)
  `Reason1` VARCHAR(40) NOT NULL DEFAULT '',
  `Reason2` VARCHAR(40) NOT NULL DEFAULT '',
  `Prohibit_date` DATE NULL DEFAULT NULL,  -- business date of the entry
  KEY `ix_prohibted_passport` (`Passport`),
  KEY `ix_prohibted_name` (`Name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- notes for in-house guests; a note lives until it is deleted
CREATE TABLE IF NOT EXISTS `reminder` (
  `sn` INT NOT NULL AUTO_INCREMENT,
  `XDate` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `Room` VARCHAR(10) NOT NULL DEFAULT '',
  `Lodger` VARCHAR(100) NOT NULL DEFAULT '',
  `NoteFrom` VARCHAR(35) NOT NULL DEFAULT '',
  `Notes1` VARCHAR(75) NOT NULL DEFAULT '',
  `Notes2` VARCHAR(75) NOT NULL DEFAULT '',
  `ShiftNo` VARCHAR(10) NOT NULL DEFAULT '',  -- open shift number as text
  PRIMARY KEY (`sn`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- one row per room change
CREATE TABLE IF NOT EXISTS `changes` (
  `XDate` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `OperatorID` INT NOT NULL DEFAULT 0,
  `FromRoom` VARCHAR(10) NOT NULL DEFAULT '',
  `ToRoom` VARCHAR(10) NOT NULL DEFAULT '',
  `Reason` VARCHAR(255) NOT NULL DEFAULT '',
  KEY `ix_changes_xdate` (`XDate`),
  KEY `ix_changes_fromroom` (`FromRoom`),
  KEY `ix_changes_toroom` (`ToRoom`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- open folio of each occupied room or temporary account; PF is the stay's
-- folio number and must stay above every Trans.PF
CREATE TABLE IF NOT EXISTS `portfolio` (
  `PF` INT NOT NULL AUTO_INCREMENT,
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`PF`),
  KEY `ix_portfolio_roomno` (`RoomNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- invoice numbers used; the greatest InvoiceNO is the next free invoice;
-- each number is written once
CREATE TABLE IF NOT EXISTS `invno` (
  `InvoiceNO` INT NOT NULL DEFAULT 0,
  UNIQUE KEY `ix_invno_invoiceno` (`InvoiceNO`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- one-row counter of the folio window's receipts
CREATE TABLE IF NOT EXISTS `receiptno` (
  `DocNo` INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- every document number taken, per sequence (code 52 receipts, 54/55
-- transfers, 56 refunds); the next number is MAX(docno)+1 of the code; a
-- number is taken once per code
CREATE TABLE IF NOT EXISTS `vouchers` (
  `docno` INT NOT NULL DEFAULT 0,
  `code` INT NOT NULL DEFAULT 0,
  UNIQUE KEY `ix_vouchers_code_docno` (`code`, `docno`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- ------------------------------------------------------------------------
-- Guest ledger (folio lines) and service details
-- ------------------------------------------------------------------------

-- guest ledger: one row per folio line (charge, payment, transfer, refund)
-- Debit and Credit default to 0: each insert writes only one of them and readers
-- add the two
CREATE TABLE IF NOT EXISTS `newdaily` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `PF` INT NOT NULL DEFAULT 0,  -- folio number
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `Room` VARCHAR(10) NOT NULL DEFAULT '',  -- room, temporary account, or 99999 for company accounts
  `ServCode` INT NOT NULL DEFAULT 0,  -- AccNo.AccNo
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `XTime` TIME NULL DEFAULT NULL,
  `DocNo` INT NOT NULL DEFAULT 0,  -- document number; 0/1 special-price mark on rent lines
  `CheckedOut` INT NOT NULL DEFAULT 0,  -- 0 open, 1 checked out, 2 cancelled
  `OpID` INT NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `AgencyID` INT NOT NULL DEFAULT 0,  -- -1 when the caller found none
  `Total` DECIMAL(18,3) NULL DEFAULT NULL,  -- not written by the program; the refund-cancel update names it
  PRIMARY KEY (`Sn`),
  KEY `ix_newdaily_pf` (`PF`, `CheckedOut`),
  KEY `ix_newdaily_room` (`Room`),
  KEY `ix_newdaily_xdate` (`XDate`, `ServCode`),
  KEY `ix_newdaily_servcode` (`ServCode`),
  KEY `ix_newdaily_shiftno` (`ShiftNo`),
  KEY `ix_newdaily_invoce_no` (`Invoce_No`),
  KEY `ix_newdaily_docno` (`DocNo`),
  KEY `ix_newdaily_servcode_xdate` (`ServCode`, `XDate`),
  KEY `ix_newdaily_checkedout` (`CheckedOut`),  -- the data repair tool's filter
  KEY `ix_newdaily_shift_servcode` (`ShiftNo`, `ServCode`),  -- a shift's cash total by code
  KEY `ix_newdaily_servcode_docno` (`ServCode`, `DocNo`)  -- the value transfers' numbers (54) in a range
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- folio lines of departed stays, copied from NewDaily at check-out
CREATE TABLE IF NOT EXISTS `transnewdaily` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `PF` INT NOT NULL DEFAULT 0,  -- folio number
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `Room` VARCHAR(10) NOT NULL DEFAULT '',  -- room, temporary account, or 99999 for company accounts
  `ServCode` INT NOT NULL DEFAULT 0,  -- AccNo.AccNo
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `XTime` TIME NULL DEFAULT NULL,
  `DocNo` INT NOT NULL DEFAULT 0,  -- document number; 0/1 special-price mark on rent lines
  `CheckedOut` INT NOT NULL DEFAULT 0,  -- 0 open, 1 checked out, 2 cancelled
  `OpID` INT NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `AgencyID` INT NOT NULL DEFAULT 0,  -- -1 when the caller found none
  PRIMARY KEY (`Sn`),
  KEY `ix_transnewdaily_pf` (`PF`, `ServCode`),
  KEY `ix_transnewdaily_invoce_no` (`Invoce_No`),
  KEY `ix_transnewdaily_xdate` (`XDate`, `ServCode`),
  KEY `ix_transnewdaily_servcode` (`ServCode`),
  KEY `ix_transnewdaily_servcode_xdate` (`ServCode`, `XDate`),
  KEY `ix_transnewdaily_room` (`Room`),  -- the data repair tool's filter
  KEY `ix_transnewdaily_servcode_docno` (`ServCode`, `DocNo`)  -- the value transfers' numbers (54) in a range
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- service-detail lines of in-house invoices (rent nights, direct postings)
CREATE TABLE IF NOT EXISTS `invdetails` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `DocNo` INT NOT NULL DEFAULT 0,  -- document number; 0/1 special-price mark on rent lines
  `ROOM` VARCHAR(10) NOT NULL DEFAULT '',
  `Catagory` VARCHAR(100) NOT NULL DEFAULT '',  -- service name (rent lines: the rent caption)
  `SERVICE` VARCHAR(255) NOT NULL DEFAULT '',  -- line text
  `Qty` INT NOT NULL DEFAULT 0,
  `Price` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Total` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `Code` INT NOT NULL DEFAULT 0,
  `Servcode` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Sn`),
  KEY `ix_invdetails_pf` (`PF`),
  KEY `ix_invdetails_docno` (`DocNo`, `Catagory`, `XDate`),
  KEY `ix_invdetails_code` (`Code`, `Catagory`),
  KEY `ix_invdetails_invoce_no` (`Invoce_No`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- service-detail lines of departed stays, copied from InvDetails at check-out
CREATE TABLE IF NOT EXISTS `transinvdetails` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `DocNo` INT NOT NULL DEFAULT 0,  -- document number; 0/1 special-price mark on rent lines
  `ROOM` VARCHAR(10) NOT NULL DEFAULT '',
  `Catagory` VARCHAR(100) NOT NULL DEFAULT '',  -- service name (rent lines: the rent caption)
  `SERVICE` VARCHAR(255) NOT NULL DEFAULT '',  -- line text
  `Qty` INT NOT NULL DEFAULT 0,
  `Price` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Total` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `Code` INT NOT NULL DEFAULT 0,
  `Servcode` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Sn`),
  KEY `ix_transinvdetails_pf` (`PF`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- money transfer lines
CREATE TABLE IF NOT EXISTS `moneytrans` (
  `PF` INT NOT NULL DEFAULT 0,
  `Catagory` VARCHAR(100) NOT NULL DEFAULT '',
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  KEY `ix_moneytrans_pf` (`PF`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- ------------------------------------------------------------------------
-- Receipts, refunds and company current accounts
-- ------------------------------------------------------------------------

-- cash receipts of rooms, temporary accounts and company accounts
CREATE TABLE IF NOT EXISTS `receipt` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `ReceiptNo` INT NOT NULL DEFAULT 0,  -- receipt number (not unique: two sequences land here)
  `XMoney` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `XTime` TIME NULL DEFAULT NULL,
  `ROOMNO` VARCHAR(10) NOT NULL DEFAULT '',  -- 99999 for company receipts
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `MoneyType` INT NOT NULL DEFAULT 0,  -- 0 cash, 1 cheque, 2 credit card, 3 bank transfer
  `Description` VARCHAR(255) NOT NULL DEFAULT '',
  `Bank` VARCHAR(100) NOT NULL DEFAULT '',
  `CheckNo` VARCHAR(50) NOT NULL DEFAULT '',
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `OpID` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Sn`),
  KEY `ix_receipt_receiptno` (`ReceiptNo`),
  KEY `ix_receipt_xdate` (`XDate`),
  KEY `ix_receipt_shiftno` (`ShiftNo`),
  KEY `ix_receipt_roomno` (`ROOMNO`),
  KEY `ix_receipt_pf` (`PF`, `ReceiptNo`),
  KEY `ix_receipt_invoce_no` (`Invoce_No`)  -- the data repair tool's filter
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- archived receipts, same columns as Receipt
CREATE TABLE IF NOT EXISTS `trans_receipt` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `ReceiptNo` INT NOT NULL DEFAULT 0,  -- receipt number (not unique: two sequences land here)
  `XMoney` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `XTime` TIME NULL DEFAULT NULL,
  `ROOMNO` VARCHAR(10) NOT NULL DEFAULT '',  -- 99999 for company receipts
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `MoneyType` INT NOT NULL DEFAULT 0,  -- 0 cash, 1 cheque, 2 credit card, 3 bank transfer
  `Description` VARCHAR(255) NOT NULL DEFAULT '',
  `Bank` VARCHAR(100) NOT NULL DEFAULT '',
  `CheckNo` VARCHAR(50) NOT NULL DEFAULT '',
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `OpID` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Sn`),
  KEY `ix_trans_receipt_receiptno` (`ReceiptNo`),
  KEY `ix_trans_receipt_xdate` (`XDate`),
  KEY `ix_trans_receipt_shiftno` (`ShiftNo`),
  KEY `ix_trans_receipt_roomno` (`ROOMNO`),
  KEY `ix_trans_receipt_pf` (`PF`),  -- the data repair tool's filters
  KEY `ix_trans_receipt_invoce_no` (`Invoce_No`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- refunds paid out
CREATE TABLE IF NOT EXISTS `paidout` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `ReturnNo` INT NOT NULL DEFAULT 0,  -- refund number (not unique for company refunds)
  `XMoney` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `XTime` TIME NULL DEFAULT NULL,
  `ROOMNO` VARCHAR(10) NOT NULL DEFAULT '',  -- 99999 for company refunds
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `Description` VARCHAR(255) NOT NULL DEFAULT '',
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  `OpID` INT NOT NULL DEFAULT 0,
  `MoneyType` INT NOT NULL DEFAULT 0,  -- 0 cash, 1 cheque, 2 credit card, 3 bank transfer
  `BankName` VARCHAR(100) NOT NULL DEFAULT '',
  `ChequeNo` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`Sn`),
  KEY `ix_paidout_returnno` (`ReturnNo`),
  KEY `ix_paidout_xdate` (`XDate`),
  KEY `ix_paidout_shiftno` (`ShiftNo`),
  KEY `ix_paidout_pf` (`PF`),
  KEY `ix_paidout_roomno` (`ROOMNO`, `PF`),
  KEY `ix_paidout_invoce_no` (`Invoce_No`)  -- the data repair tool's filter
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- archived refunds, same columns as Paidout
CREATE TABLE IF NOT EXISTS `trans_return` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `ReturnNo` INT NOT NULL DEFAULT 0,  -- refund number (not unique for company refunds)
  `XMoney` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `XTime` TIME NULL DEFAULT NULL,
  `ROOMNO` VARCHAR(10) NOT NULL DEFAULT '',  -- 99999 for company refunds
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `Description` VARCHAR(255) NOT NULL DEFAULT '',
  `ShiftNo` INT NOT NULL DEFAULT 0,
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `PF` INT NOT NULL DEFAULT 0,
  `OpID` INT NOT NULL DEFAULT 0,
  `MoneyType` INT NOT NULL DEFAULT 0,  -- 0 cash, 1 cheque, 2 credit card, 3 bank transfer
  `BankName` VARCHAR(100) NOT NULL DEFAULT '',
  `ChequeNo` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`Sn`),
  KEY `ix_trans_return_returnno` (`ReturnNo`),
  KEY `ix_trans_return_xdate` (`XDate`),
  KEY `ix_trans_return_shiftno` (`ShiftNo`),
  KEY `ix_trans_return_pf` (`PF`),
  KEY `ix_trans_return_invoce_no` (`Invoce_No`),  -- the data repair tool's filters
  KEY `ix_trans_return_roomno` (`ROOMNO`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- company current-account movements; Balance is the running balance,
-- rewritten row by row in Sn order
CREATE TABLE IF NOT EXISTS `movement` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `AgencyID` INT NOT NULL DEFAULT 0,
  `Name` VARCHAR(100) NOT NULL DEFAULT '',  -- company or guest name
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',  -- check-out rows only
  `PF` INT NOT NULL DEFAULT 0,  -- check-out rows only
  `XDate` DATE NULL DEFAULT NULL,  -- business date
  `DocNo` VARCHAR(20) NOT NULL DEFAULT '',  -- document or invoice number as zero-padded text
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Balance` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `ShiftNo` VARCHAR(10) NOT NULL DEFAULT '',  -- shift number as text
  `GroupName` VARCHAR(50) NOT NULL DEFAULT '',  -- 'RECEIPT', 'PAIDOUT' or the stay's group
  PRIMARY KEY (`Sn`),
  KEY `ix_movement_agencyid` (`AgencyID`),
  KEY `ix_movement_docno` (`DocNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- ------------------------------------------------------------------------
-- Service limits, reservations and bookings
-- ------------------------------------------------------------------------

-- service limits per paying party and per invoice
CREATE TABLE IF NOT EXISTS `forbiddensrvs` (
  `sn` INT NOT NULL AUTO_INCREMENT,
  `Agencyid` INT NOT NULL DEFAULT 0,  -- Agency_Info.ID
  `ServCode` INT NOT NULL DEFAULT 0,  -- service code 2..49
  `maxamount` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `InvoiceNo` INT NULL DEFAULT NULL,  -- NULL on per-party limits
  PRIMARY KEY (`sn`),
  KEY `ix_forbiddensrvs_invoice` (`InvoiceNo`, `ServCode`),
  KEY `ix_forbiddensrvs_agency` (`Agencyid`, `ServCode`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- rooms or invoices exempted from a party's service limits
CREATE TABLE IF NOT EXISTS `excludeforbsrvs` (
  `sn` INT NOT NULL AUTO_INCREMENT,
  `AgencyID` INT NOT NULL DEFAULT 0,
  `InvoiceNo` INT NOT NULL DEFAULT 0,
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',
  `ServCode` INT NOT NULL DEFAULT 0,
  `MaxAmount` DECIMAL(18,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`sn`),
  KEY `ix_excludeforbsrvs_agency` (`AgencyID`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- reservations looked up by booking number at check-in
CREATE TABLE IF NOT EXISTS `details` (
  `ReservNo` VARCHAR(20) NOT NULL DEFAULT '',
  `Name` VARCHAR(100) NOT NULL DEFAULT '',
  `agencyID` INT NOT NULL DEFAULT 0,
  `FromDate` DATE NULL DEFAULT NULL,
  `Todate` DATE NULL DEFAULT NULL,
  `RoomType` INT NOT NULL DEFAULT 0,
  `AccNo` INT NOT NULL DEFAULT 0,  -- temporary account
  `Notes` VARCHAR(255) NOT NULL DEFAULT '',
  `ArrivStatus` VARCHAR(20) NOT NULL DEFAULT '',  -- arrival mark
  KEY `ix_details_reservno` (`ReservNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- reservations of the day
CREATE TABLE IF NOT EXISTS `dailyreserv` (
  `ReserveNo` VARCHAR(20) NOT NULL DEFAULT '',
  `ArriveStatus` INT NOT NULL DEFAULT 0,  -- 1 arrived
  KEY `ix_dailyreserv_reserveno` (`ReserveNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- booking headers
CREATE TABLE IF NOT EXISTS `bookingheader` (
  `BookHeaderID` INT NOT NULL AUTO_INCREMENT,
  `bookingNo` VARCHAR(20) NOT NULL DEFAULT '',
  `Agencyid` INT NOT NULL DEFAULT 0,
  `Name` VARCHAR(100) NOT NULL DEFAULT '',  -- booker
  `phone` VARCHAR(30) NOT NULL DEFAULT '',
  `email` VARCHAR(100) NOT NULL DEFAULT '',
  `MasterAcc` INT NOT NULL DEFAULT 0,  -- temporary account
  `Remarks` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`BookHeaderID`),
  KEY `ix_bookingheader_agencyid` (`Agencyid`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- booking lines: room type, count of rooms, nights
CREATE TABLE IF NOT EXISTS `bookingdetails` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `BookHeaderID` INT NOT NULL DEFAULT 0,
  `RTypeid` INT NOT NULL DEFAULT 0,
  `RoomCount` INT NOT NULL DEFAULT 0,
  `PaxNo` INT NOT NULL DEFAULT 0,
  `FromDate` DATE NULL DEFAULT NULL,  -- first night
  `Nights` INT NOT NULL DEFAULT 0,
  `Notes` VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `ix_bookingdetails_header` (`BookHeaderID`),
  KEY `ix_bookingdetails_fromdate` (`FromDate`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- one row per room allocated to a booking line, per night
CREATE TABLE IF NOT EXISTS `booktrans` (
  `bookingdetailsID` INT NOT NULL DEFAULT 0,  -- bookingdetails.id
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',
  `xDate` DATE NULL DEFAULT NULL,  -- the night
  `UserID` INT NOT NULL DEFAULT 0,
  KEY `ix_booktrans_details` (`bookingdetailsID`),
  KEY `ix_booktrans_room` (`RoomNo`, `xDate`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- ------------------------------------------------------------------------
-- Daily revenue statement and shared report scratch tables
-- ------------------------------------------------------------------------

-- posted daily revenue statements, one row per closed business day;
-- the greatest XDate + 1 is the business date.  Money columns stay NULL where
-- the statement variant in use does not post them.
CREATE TABLE IF NOT EXISTS `dailystatementnew` (
  `XDate` DATE NOT NULL,
  `RoomRate` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 1
  `Rest02` DECIMAL(18,3) NULL DEFAULT NULL,
  `Rest03` DECIMAL(18,3) NULL DEFAULT NULL,
  `Rest04` DECIMAL(18,3) NULL DEFAULT NULL,
  `Cafe05` DECIMAL(18,3) NULL DEFAULT NULL,
  `Cafe06` DECIMAL(18,3) NULL DEFAULT NULL,
  `Cafe07` DECIMAL(18,3) NULL DEFAULT NULL,
  `Telephone` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 8
  `Fax` DECIMAL(18,3) NULL DEFAULT NULL,
  `Laundry` DECIMAL(18,3) NULL DEFAULT NULL,
  `Africa` DECIMAL(18,3) NULL DEFAULT NULL,
  `Conference` DECIMAL(18,3) NULL DEFAULT NULL,
  `Meeting` DECIMAL(18,3) NULL DEFAULT NULL,
  `Parking` DECIMAL(18,3) NULL DEFAULT NULL,
  `Rent` DECIMAL(18,3) NULL DEFAULT NULL,
  `Banquet` DECIMAL(18,3) NULL DEFAULT NULL,
  `MiniBar` DECIMAL(18,3) NULL DEFAULT NULL,
  `Damaged` DECIMAL(18,3) NULL DEFAULT NULL,
  `Park` DECIMAL(18,3) NULL DEFAULT NULL,
  `Miscellanoues` DECIMAL(18,3) NULL DEFAULT NULL,
  `Amanat` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 49
  `CompCredit` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 50
  `FullPaid` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 51
  `Deposite` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 52
  `Discount` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 53
  `TransTo` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 54
  `TransFrom` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 55
  `PaidOut` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 56
  `CreditBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `DebitBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `GenBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `PrevBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `CurrentBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `CAPayment` DECIMAL(18,3) NULL DEFAULT NULL,
  `CashPayment` DECIMAL(18,3) NULL DEFAULT NULL,
  `SumDebit` DECIMAL(18,3) NULL DEFAULT NULL,
  `SumCredit` DECIMAL(18,3) NULL DEFAULT NULL,
  `PrePaid` DECIMAL(18,3) NULL DEFAULT NULL,
  `Passport` DECIMAL(18,3) NULL DEFAULT NULL,
  `CAPaidOut` DECIMAL(18,3) NULL DEFAULT NULL,
  PRIMARY KEY (`XDate`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- statement being prepared (same columns as DailyStatementNew); emptied
-- whenever a statement window is activated and may hold the same day twice
CREATE TABLE IF NOT EXISTS `tempdailystnew` (
  `XDate` DATE NULL DEFAULT NULL,
  `RoomRate` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 1
  `Rest02` DECIMAL(18,3) NULL DEFAULT NULL,
  `Rest03` DECIMAL(18,3) NULL DEFAULT NULL,
  `Rest04` DECIMAL(18,3) NULL DEFAULT NULL,
  `Cafe05` DECIMAL(18,3) NULL DEFAULT NULL,
  `Cafe06` DECIMAL(18,3) NULL DEFAULT NULL,
  `Cafe07` DECIMAL(18,3) NULL DEFAULT NULL,
  `Telephone` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 8
  `Fax` DECIMAL(18,3) NULL DEFAULT NULL,
  `Laundry` DECIMAL(18,3) NULL DEFAULT NULL,
  `Africa` DECIMAL(18,3) NULL DEFAULT NULL,
  `Conference` DECIMAL(18,3) NULL DEFAULT NULL,
  `Meeting` DECIMAL(18,3) NULL DEFAULT NULL,
  `Parking` DECIMAL(18,3) NULL DEFAULT NULL,
  `Rent` DECIMAL(18,3) NULL DEFAULT NULL,
  `Banquet` DECIMAL(18,3) NULL DEFAULT NULL,
  `MiniBar` DECIMAL(18,3) NULL DEFAULT NULL,
  `Damaged` DECIMAL(18,3) NULL DEFAULT NULL,
  `Park` DECIMAL(18,3) NULL DEFAULT NULL,
  `Miscellanoues` DECIMAL(18,3) NULL DEFAULT NULL,
  `Amanat` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 49
  `CompCredit` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 50
  `FullPaid` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 51
  `Deposite` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 52
  `Discount` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 53
  `TransTo` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 54
  `TransFrom` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 55
  `PaidOut` DECIMAL(18,3) NULL DEFAULT NULL,  -- code 56
  `CreditBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `DebitBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `GenBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `PrevBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `CurrentBalance` DECIMAL(18,3) NULL DEFAULT NULL,
  `CAPayment` DECIMAL(18,3) NULL DEFAULT NULL,
  `CashPayment` DECIMAL(18,3) NULL DEFAULT NULL,
  `SumDebit` DECIMAL(18,3) NULL DEFAULT NULL,
  `SumCredit` DECIMAL(18,3) NULL DEFAULT NULL,
  `PrePaid` DECIMAL(18,3) NULL DEFAULT NULL,
  `Passport` DECIMAL(18,3) NULL DEFAULT NULL,
  `CAPaidOut` DECIMAL(18,3) NULL DEFAULT NULL,
  KEY `ix_tempdailystnew_xdate` (`XDate`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- balances of in-house invoices, rebuilt by the statement and balance
-- reports (one table for all workstations)
CREATE TABLE IF NOT EXISTS `roombalance` (
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',
  `RmName` VARCHAR(20) NOT NULL DEFAULT '',
  `Pf` INT NOT NULL DEFAULT 0,
  `Invoce_No` INT NOT NULL DEFAULT 0,
  `EnterD` DATETIME NULL DEFAULT NULL,
  `TenantN` VARCHAR(100) NOT NULL DEFAULT '',
  `Agent` VARCHAR(100) NOT NULL DEFAULT '',  -- Agency_Info.Agency
  `AgencyID` INT NOT NULL DEFAULT 0,
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `CB` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- credit balance
  `DB` DECIMAL(18,3) NOT NULL DEFAULT 0,  -- debit balance
  `AccNo` INT NOT NULL DEFAULT 0,
  KEY `ix_roombalance_roomno` (`RoomNo`),
  KEY `ix_roombalance_agencyid` (`AgencyID`),
  KEY `ix_roombalance_accno` (`AccNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- payments list being displayed (one table for all workstations)
CREATE TABLE IF NOT EXISTS `mmovement` (
  `XDATE` DATE NULL DEFAULT NULL,
  `XTime` TIME NULL DEFAULT NULL,
  `DESCRIPTION1` VARCHAR(100) NOT NULL DEFAULT '',  -- payer or payee
  `DESCRIPTION2` VARCHAR(255) NOT NULL DEFAULT '',
  `SALES` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `RECEIPTS` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `RRETURNS` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `SHIFTNO` INT NOT NULL DEFAULT 0,
  `RoomNo` VARCHAR(10) NOT NULL DEFAULT '',
  `DocNo` INT NOT NULL DEFAULT 0,
  `OpID` INT NOT NULL DEFAULT 0,
  `MType` VARCHAR(30) NOT NULL DEFAULT '',  -- payment-method word
  KEY `ix_mmovement_mtype` (`MType`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- passport list being prepared (one table for all workstations)
CREATE TABLE IF NOT EXISTS `tempdata` (
  `Sn` INT NOT NULL AUTO_INCREMENT,
  `TENANTN` VARCHAR(100) NOT NULL DEFAULT '',
  `NATION` VARCHAR(50) NOT NULL DEFAULT '',
  `BD` VARCHAR(20) NOT NULL DEFAULT '',
  `PASSPORT` VARCHAR(30) NOT NULL DEFAULT '',
  `JOB` VARCHAR(50) NOT NULL DEFAULT '',
  `ENTERD` DATE NULL DEFAULT NULL,
  `ROOMNO` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`Sn`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

-- Columns and keys changed after their tables were made, changed on a
-- database made before, when information_schema shows them as they were:
-- the screen log's time with its fraction, and the invoice numbers and the
-- voucher numbers unique (a database that holds a number twice is refused
-- by the server, naming the key and the number).
SET @s = IF((SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE()
  AND table_name = 'trace2' AND column_name = 'XTime' AND column_type = 'time') = 1,
  'ALTER TABLE trace2 MODIFY `XTime` TIME(3) NULL DEFAULT NULL', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = DATABASE()
  AND table_name = 'invno' AND index_name = 'ix_invno_invoiceno' AND non_unique = 1) > 0,
  'ALTER TABLE invno DROP INDEX ix_invno_invoiceno, ADD UNIQUE KEY ix_invno_invoiceno (InvoiceNO)',
  'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = DATABASE()
  AND table_name = 'vouchers' AND index_name = 'ix_vouchers_code_docno' AND non_unique = 1) > 0,
  'ALTER TABLE vouchers DROP INDEX ix_vouchers_code_docno, ADD UNIQUE KEY ix_vouchers_code_docno (code, docno)',
  'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;

-- The per-workstation folio scratch table and its split table are named in
-- each workstation's connection file (scratch name, and "Master" + that name),
-- so they are created per workstation, not here; see schema/demo.sql for the
-- demo workstation's pair.

-- ------------------------------------------------------------------------
-- Indexes added after their tables
-- ------------------------------------------------------------------------

-- Each index below is in its table's CREATE TABLE above too, with the same
-- name and columns. A database whose tables were made before it (a hotel's
-- database of an earlier version, the benchmark's kept hotels) gets it here,
-- and a database that has one of that name is left as it is: the CREATE
-- INDEX is prepared only when information_schema lists no such index, in
-- SQL that MySQL 5.7 and 8.0 and MariaDB 10.3 and later all take.
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'newdaily' AND index_name = 'ix_newdaily_servcode_xdate') = 0,
  'CREATE INDEX ix_newdaily_servcode_xdate ON newdaily (ServCode, XDate)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'newdaily' AND index_name = 'ix_newdaily_checkedout') = 0,
  'CREATE INDEX ix_newdaily_checkedout ON newdaily (CheckedOut)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'newdaily' AND index_name = 'ix_newdaily_shift_servcode') = 0,
  'CREATE INDEX ix_newdaily_shift_servcode ON newdaily (ShiftNo, ServCode)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'transnewdaily' AND index_name = 'ix_transnewdaily_servcode_xdate') = 0,
  'CREATE INDEX ix_transnewdaily_servcode_xdate ON transnewdaily (ServCode, XDate)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'transnewdaily' AND index_name = 'ix_transnewdaily_room') = 0,
  'CREATE INDEX ix_transnewdaily_room ON transnewdaily (Room)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'newdaily' AND index_name = 'ix_newdaily_servcode_docno') = 0,
  'CREATE INDEX ix_newdaily_servcode_docno ON newdaily (ServCode, DocNo)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'transnewdaily' AND index_name = 'ix_transnewdaily_servcode_docno') = 0,
  'CREATE INDEX ix_transnewdaily_servcode_docno ON transnewdaily (ServCode, DocNo)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'tenantd' AND index_name = 'ix_tenantd_gstatus_pf') = 0,
  'CREATE INDEX ix_tenantd_gstatus_pf ON tenantd (GStatus, PF)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans' AND index_name = 'ix_trans_roomno') = 0,
  'CREATE INDEX ix_trans_roomno ON trans (RoomNo)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans' AND index_name = 'ix_trans_exitdate_roomno') = 0,
  'CREATE INDEX ix_trans_exitdate_roomno ON trans (ExitDate, RoomNo)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans' AND index_name = 'ix_trans_exitdate_count') = 0,
  'CREATE INDEX ix_trans_exitdate_count ON trans (ExitDate, GStatus, InvFlag, AgencyID)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans' AND index_name = 'ix_trans_passport') = 0,
  'CREATE INDEX ix_trans_passport ON trans (Passport)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'traceop' AND index_name = 'ix_traceop_xdate_sn') = 0,
  'CREATE INDEX ix_traceop_xdate_sn ON traceop (XDate, SN)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'receipt' AND index_name = 'ix_receipt_pf') = 0,
  'CREATE INDEX ix_receipt_pf ON receipt (PF, ReceiptNo)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'receipt' AND index_name = 'ix_receipt_invoce_no') = 0,
  'CREATE INDEX ix_receipt_invoce_no ON receipt (Invoce_No)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans_receipt' AND index_name = 'ix_trans_receipt_pf') = 0,
  'CREATE INDEX ix_trans_receipt_pf ON trans_receipt (PF)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans_receipt' AND index_name = 'ix_trans_receipt_invoce_no') = 0,
  'CREATE INDEX ix_trans_receipt_invoce_no ON trans_receipt (Invoce_No)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
-- A database brought up to date by an earlier schema has this index on
-- ROOMNO alone: it is made again on both columns.
SET @s = (SELECT CASE WHEN COUNT(*) = 0 THEN
  'CREATE INDEX ix_paidout_roomno ON paidout (ROOMNO, PF)'
  WHEN GROUP_CONCAT(LOWER(column_name) ORDER BY seq_in_index) <> 'roomno,pf' THEN
  'ALTER TABLE paidout DROP INDEX ix_paidout_roomno, ADD INDEX ix_paidout_roomno (ROOMNO, PF)'
  ELSE 'DO 0' END FROM information_schema.statistics WHERE table_schema = DATABASE()
  AND table_name = 'paidout' AND index_name = 'ix_paidout_roomno');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'paidout' AND index_name = 'ix_paidout_invoce_no') = 0,
  'CREATE INDEX ix_paidout_invoce_no ON paidout (Invoce_No)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans_return' AND index_name = 'ix_trans_return_invoce_no') = 0,
  'CREATE INDEX ix_trans_return_invoce_no ON trans_return (Invoce_No)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;
SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema =
  DATABASE() AND table_name = 'trans_return' AND index_name = 'ix_trans_return_roomno') = 0,
  'CREATE INDEX ix_trans_return_roomno ON trans_return (ROOMNO)', 'DO 0');
PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;

-- The session's own SQL mode again.
SET SESSION sql_mode = @schema_sql_mode;
