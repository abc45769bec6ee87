-- quorvintale PMS: demo data for the hotel "Gelvistro"
--
-- Load after schema/schema.sql into the same database:
--   mariadb --default-character-set=latin1 hotel < schema/demo.sql
--
-- This file is UTF-8.  Arabic values are written as
--   CAST(CONVERT('...' USING cp1256) AS BINARY)
-- so that the latin1 columns receive the Windows-1256 bytes the program reads
-- (the program connects with latin1 and decodes the bytes as Windows-1256).
-- Latin values are plain literals.
--
-- The file replaces the contents of the tables it fills, so it can be loaded
-- again to reset them.
--
-- The hotel opens on the day it is loaded: the last posted statement and the
-- last closed shift are of the day before, so that day is the business date,
-- and the day's rows (telephone calls, a booking) are of that day too.  To load
-- it on another day, set @demo_day first in the same session:
--   SET @demo_day = '2026-12-13'; SOURCE schema/demo.sql;
-- Each demo operator has a password of its own (see the operators below).

SET NAMES utf8mb4;

-- the business date the hotel opens on
SET @demo_day = COALESCE(@demo_day, CURDATE());

-- settings row
DELETE FROM `info`;
INSERT INTO `info` (TopHeader, Name, EName, ASub, ESub, Footer, ReceiptSn, BFPrice) VALUES
  ('Gelvistro', CAST(CONVERT('فندق جلفيسترو' USING cp1256) AS BINARY), 'Gelvistro Hotel', CAST(CONVERT('شارع الجمهورية - طرابلس - هاتف 021-3334455' USING cp1256) AS BINARY), 'Al-Jumhuriya Street, Tripoli - Tel. 021-3334455', CAST(CONVERT('نتمنى لكم اقامة سعيدة - Thank you for staying with us' USING cp1256) AS BINARY), 0, '15.000');

-- night-audit flag: not running
DELETE FROM `naflag`;
INSERT INTO `naflag` (NAF) VALUES
  (0);

-- room status names
DELETE FROM `statid`;
INSERT INTO `statid` (StatusID, StatusName) VALUES
  (0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  (1, CAST(CONVERT('مشغولة' USING cp1256) AS BINARY)),
  (2, CAST(CONVERT('تحت التجهيز' USING cp1256) AS BINARY)),
  (3, CAST(CONVERT('تحت الصيانة' USING cp1256) AS BINARY)),
  (4, CAST(CONVERT('محجوزة' USING cp1256) AS BINARY)),
  (5, CAST(CONVERT('بلوك' USING cp1256) AS BINARY));

-- room types
DELETE FROM `rtypes`;
INSERT INTO `rtypes` (RType, RName, BFprice) VALUES
  (1, CAST(CONVERT('غرفة مفردة' USING cp1256) AS BINARY), '15.000'),
  (2, CAST(CONVERT('غرفة مزدوجة' USING cp1256) AS BINARY), '15.000'),
  (3, CAST(CONVERT('غرفة ثلاثية' USING cp1256) AS BINARY), '15.000'),
  (4, CAST(CONVERT('جناح' USING cp1256) AS BINARY), '15.000');

-- rooms: 35 rooms on six floors (101-106 ... 501-506, 601-605)
DELETE FROM `status`;
INSERT INTO `status` (Room, Status, Description) VALUES
  ('101', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('102', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('103', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('104', 2, CAST(CONVERT('تحت التجهيز' USING cp1256) AS BINARY)),
  ('105', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('106', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('201', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('202', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('203', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('204', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('205', 2, CAST(CONVERT('تحت التجهيز' USING cp1256) AS BINARY)),
  ('206', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('301', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('302', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('303', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('304', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('305', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('306', 3, CAST(CONVERT('تحت الصيانة' USING cp1256) AS BINARY)),
  ('401', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('402', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('403', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('404', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('405', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('406', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('501', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('502', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('503', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('504', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('505', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('506', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('601', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('602', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('603', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('604', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY)),
  ('605', 0, CAST(CONVERT('شاغرة' USING cp1256) AS BINARY));

-- rates by number of persons (a number is a room exactly when it has a price row)
DELETE FROM `price`;
INSERT INTO `price` (Room, RType, Price, Price2, Price3, Price4, Price5, Price6) VALUES
  ('101', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('102', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('103', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('104', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('105', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000'),
  ('106', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000'),
  ('201', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('202', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('203', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('204', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('205', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000'),
  ('206', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000'),
  ('301', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('302', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('303', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('304', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('305', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000'),
  ('306', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000'),
  ('401', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('402', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('403', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('404', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('405', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000'),
  ('406', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000'),
  ('501', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('502', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('503', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('504', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('505', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000'),
  ('506', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000'),
  ('601', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('602', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000'),
  ('603', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('604', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000'),
  ('605', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000');

-- per-room copy of type and rates for the rack hints; no pictures
DELETE FROM `roomcatag`;
INSERT INTO `roomcatag` (Room, RType, Price, Price2, Price3, Price4, Price5, Price6, xpic) VALUES
  ('101', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('102', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('103', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('104', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('105', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000', ''),
  ('106', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000', ''),
  ('201', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('202', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('203', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('204', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('205', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000', ''),
  ('206', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000', ''),
  ('301', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('302', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('303', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('304', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('305', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000', ''),
  ('306', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000', ''),
  ('401', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('402', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('403', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('404', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('405', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000', ''),
  ('406', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000', ''),
  ('501', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('502', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('503', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('504', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('505', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000', ''),
  ('506', 4, '300.000', '300.000', '330.000', '370.000', '410.000', '450.000', ''),
  ('601', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('602', 1, '110.000', '130.000', '150.000', '170.000', '190.000', '210.000', ''),
  ('603', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('604', 2, '150.000', '160.000', '190.000', '220.000', '250.000', '280.000', ''),
  ('605', 3, '190.000', '200.000', '210.000', '250.000', '290.000', '330.000', '');

-- main accounts (service codes): 1 rent, 2..49 charges (debit);
-- 50..54, 77, 78 credits; 55 and 56 debits.  The charges carry the names the
-- revenue statement prints on their lines (02 coffee shop, 03 restaurant,
-- 04 room service, 05 minibar, 07 telephone, 08 fax, 10 laundry).
DELETE FROM `accno`;
INSERT INTO `accno` (AccNo, AccName, AccEName, AccType) VALUES
  (1, CAST(CONVERT('ايجار الغرفة' USING cp1256) AS BINARY), 'Room Rent', 0),
  (2, CAST(CONVERT('المقهى' USING cp1256) AS BINARY), 'Coffee Shop', 0),
  (3, CAST(CONVERT('المطعم' USING cp1256) AS BINARY), 'Restaurant', 0),
  (4, CAST(CONVERT('خدمات غرف' USING cp1256) AS BINARY), 'Room Service', 0),
  (5, CAST(CONVERT('ثلاجة غرف' USING cp1256) AS BINARY), 'Minibar', 0),
  (7, CAST(CONVERT('هاتف' USING cp1256) AS BINARY), 'Telephone', 0),
  (8, CAST(CONVERT('بريد مصور' USING cp1256) AS BINARY), 'Fax', 0),
  (10, CAST(CONVERT('المغسلة' USING cp1256) AS BINARY), 'Laundry', 0),
  (50, CAST(CONVERT('حسابات جارية' USING cp1256) AS BINARY), 'Company Account', 1),
  (51, CAST(CONVERT('مسدد بالكامل' USING cp1256) AS BINARY), 'Paid in Full', 1),
  (52, CAST(CONVERT('دفعة على الحساب' USING cp1256) AS BINARY), 'Payment on Account', 1),
  (53, CAST(CONVERT('تخفيض' USING cp1256) AS BINARY), 'Discount', 1),
  (54, CAST(CONVERT('قيمة محولة الى حساب آخر' USING cp1256) AS BINARY), 'Transfer To', 1),
  (55, CAST(CONVERT('قيمة محولة من حساب آخر' USING cp1256) AS BINARY), 'Transfer From', 0),
  (56, CAST(CONVERT('ترجيع نقدي' USING cp1256) AS BINARY), 'Cash Refund', 0),
  (77, CAST(CONVERT('مقبوضات حسابات جارية' USING cp1256) AS BINARY), 'Company Receipt', 1),
  (78, CAST(CONVERT('ترجيع حسابات جارية' USING cp1256) AS BINARY), 'Company Refund', 1);

-- nationalities; ID 0 is "no nationality" (temporary accounts)
DELETE FROM `nations`;
INSERT INTO `nations` (ID, Nation, ENation) VALUES
  (0, CAST(CONVERT('غير محدد' USING cp1256) AS BINARY), 'Unspecified'),
  (1, CAST(CONVERT('ليبي' USING cp1256) AS BINARY), 'Libyan'),
  (2, CAST(CONVERT('مصري' USING cp1256) AS BINARY), 'Egyptian'),
  (3, CAST(CONVERT('تونسي' USING cp1256) AS BINARY), 'Tunisian'),
  (4, CAST(CONVERT('جزائري' USING cp1256) AS BINARY), 'Algerian'),
  (5, CAST(CONVERT('مغربي' USING cp1256) AS BINARY), 'Moroccan'),
  (6, CAST(CONVERT('سوداني' USING cp1256) AS BINARY), 'Sudanese'),
  (7, CAST(CONVERT('أردني' USING cp1256) AS BINARY), 'Jordanian'),
  (8, CAST(CONVERT('سوري' USING cp1256) AS BINARY), 'Syrian'),
  (9, CAST(CONVERT('تركي' USING cp1256) AS BINARY), 'Turkish'),
  (10, CAST(CONVERT('بريطاني' USING cp1256) AS BINARY), 'British'),
  (11, CAST(CONVERT('إيطالي' USING cp1256) AS BINARY), 'Italian');

-- paying parties; ID 0 is the cash guest, 4 is an inactive company
DELETE FROM `agency_info`;
INSERT INTO `agency_info` (ID, Agency, Comp_Status, DISCOUNT, NoPrint) VALUES
  (0, CAST(CONVERT('نقدي' USING cp1256) AS BINARY), 1, '0.000', 0),
  (1, CAST(CONVERT('شركة الواحة للخدمات النفطية' USING cp1256) AS BINARY), 1, '10.000', 0),
  (2, CAST(CONVERT('وكالة السفر الدولية' USING cp1256) AS BINARY), 1, '5.000', 0),
  (3, CAST(CONVERT('المصرف التجاري الوطني' USING cp1256) AS BINARY), 1, '0.000', 1),
  (4, CAST(CONVERT('شركة الأفق للمقاولات' USING cp1256) AS BINARY), 0, '0.000', 0);

-- exchange rates (dinars per unit)
DELETE FROM `xchange`;
INSERT INTO `xchange` (ID, Name, ExRate) VALUES
  (1, CAST(CONVERT('دولار امريكي' USING cp1256) AS BINARY), '4.8500'),
  (2, CAST(CONVERT('يورو' USING cp1256) AS BINARY), '5.2500');

-- operators: admin (level 9) and one operator of each level 1..9, each with
-- a password of its own, so the confirmation dialog, which finds its operator
-- by the password, records the one who typed it: operator 1 "1111", 2 "2222",
-- ... 9 "9999", 10 "1010" (Password2 = SHA-1 hex of the Windows-1256 bytes)
DELETE FROM `staffd`;
INSERT INTO `staffd` (OperatorID, Operator, OpLevel, Password2) VALUES
  (1, 'admin', 9, '011c945f30ce2cbafc452f39840f025693339c42'),
  (2, CAST(CONVERT('خالد سالم' USING cp1256) AS BINARY), 1, 'fea7f657f56a2a448da7d4b535ee5e279caf3d9a'),
  (3, CAST(CONVERT('فاطمة عمر' USING cp1256) AS BINARY), 2, 'f56d6351aa71cff0debea014d13525e42036187a'),
  (4, CAST(CONVERT('أحمد يوسف' USING cp1256) AS BINARY), 3, '92f2fd99879b0c2466ab8648afb63c49032379c1'),
  (5, CAST(CONVERT('مريم خليل' USING cp1256) AS BINARY), 4, 'ab874467a7d1ff5fc71a4ade87dc0e098b458aae'),
  (6, CAST(CONVERT('علي حسن' USING cp1256) AS BINARY), 5, '4c1b52409cf6be3896cf163fa17b32e4da293f2e'),
  (7, CAST(CONVERT('سارة ابراهيم' USING cp1256) AS BINARY), 6, '501ab5444eae9ad32b562570b36ff628ec3790ce'),
  (8, CAST(CONVERT('عمر منصور' USING cp1256) AS BINARY), 7, '0ddb5877c896f43e8734e10b001e7f1eb92889cd'),
  (9, CAST(CONVERT('هدى مصطفى' USING cp1256) AS BINARY), 8, '4170ac2a2782a1516fe9e13d7322ae482c1bd594'),
  (10, CAST(CONVERT('يوسف عبدالله' USING cp1256) AS BINARY), 9, '1966e694bad90686516f99cdf432800fdca39290');

ALTER TABLE `staffd` AUTO_INCREMENT = 11;

-- rights: every command granted to every demo operator
DELETE FROM `rightsnew`;
INSERT INTO `rightsnew` (uname, UID, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, A17, A18, A19, A20, A21, A22, A23, A24, A25, A26, A27, A28, A29, A30, A31, A32, A33, A34, A35, A36, A37, A38, A39, A40, A41, A42, A43, A44, A45, A46, A47, A48, A49, A50, A51, A52, A53, A54, A55, A56, A57, A58, A59, A60, A61, A62, A63, A64, A65, A66, A67, A68, A69, A70, A71, A72, A73, A74, A75, A76, A77, A78, A79, A80, A81, A82, A83, A84, A85, A86, A87, A88, A89, A90, A91, A92, A93, A94, A95, A96, A97, A98, A99, A100) VALUES
  ('admin', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('خالد سالم' USING cp1256) AS BINARY), 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('فاطمة عمر' USING cp1256) AS BINARY), 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('أحمد يوسف' USING cp1256) AS BINARY), 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('مريم خليل' USING cp1256) AS BINARY), 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('علي حسن' USING cp1256) AS BINARY), 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('سارة ابراهيم' USING cp1256) AS BINARY), 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('عمر منصور' USING cp1256) AS BINARY), 8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('هدى مصطفى' USING cp1256) AS BINARY), 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (CAST(CONVERT('يوسف عبدالله' USING cp1256) AS BINARY), 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

-- one closed shift on the last closed day; the open shift is therefore 2
DELETE FROM `shifts`;
INSERT INTO `shifts` (ShiftNo, XDATE, XTIME, OPERATOR, ROOM_SERVICES, GEN_SERVICES, CASH_MONEY, TOTAL_DEBIT, RETURNSS, Notes) VALUES
  (1, @demo_day - INTERVAL 1 DAY, '23:30:00', 'admin', 0, 0, '0.000', 0, '0.000', CAST(CONVERT('وردية افتتاحية' USING cp1256) AS BINARY));

ALTER TABLE `shifts` AUTO_INCREMENT = 2;

-- next free invoice number
DELETE FROM `invno`;
INSERT INTO `invno` (InvoiceNO) VALUES
  (1);

-- last closed business day (an empty day, posted by the statement variant this
-- hotel uses; the columns that variant does not post stay NULL)
DELETE FROM `dailystatementnew`;
INSERT INTO `dailystatementnew` (XDate, RoomRate, Rest02, Rest03, Rest04, Cafe05, Cafe06, Cafe07, Telephone, PrePaid, Laundry, Passport, Africa, Miscellanoues, CompCredit, FullPaid, Deposite, Discount, TransTo, TransFrom, PaidOut, SumDebit, SumCredit, CashPayment, CAPayment, DebitBalance, CreditBalance, GenBalance, PrevBalance, CurrentBalance) VALUES
  (@demo_day - INTERVAL 1 DAY, '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000', '0.000');

-- folio scratch table of the demo workstation ("TempPC1" in its connection
-- file) and its split table ("Master" + that name).  Sn is not unique here.
CREATE TABLE IF NOT EXISTS `temppc1` (
  `Sn` INT NOT NULL DEFAULT 0,  -- ledger line Sn, or a display-line number
  `XDATE` DATE NULL DEFAULT NULL,
  `XTIME` TIME NULL DEFAULT NULL,
  `AccNo` INT NOT NULL DEFAULT 0,  -- service code
  `Clasify` VARCHAR(100) NOT NULL DEFAULT '',  -- Arabic service name
  `EClasify` VARCHAR(100) NOT NULL DEFAULT '',  -- English service name
  `DESCRIPTION` VARCHAR(255) NOT NULL DEFAULT '',  -- display lines only
  `QTY` INT NOT NULL DEFAULT 0,  -- display lines only
  `DocNo` VARCHAR(20) NOT NULL DEFAULT '',
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `flg` VARCHAR(1) NULL DEFAULT NULL,  -- '1' once the line is moved to the split table
  KEY `ix_temppc1_sn` (`Sn`),
  KEY `ix_temppc1_order` (`XDATE`, `XTIME`, `Sn`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

CREATE TABLE IF NOT EXISTS `mastertemppc1` (
  `sn` INT NOT NULL,  -- ledger line Sn; a line is chosen at most once
  `AccNo` INT NOT NULL DEFAULT 0,  -- service code
  `Clasify` VARCHAR(100) NOT NULL DEFAULT '',
  `EClasify` VARCHAR(100) NOT NULL DEFAULT '',
  `Docno` VARCHAR(20) NOT NULL DEFAULT '',
  `xdate` DATE NULL DEFAULT NULL,
  `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  `debit` DECIMAL(18,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`sn`),
  KEY `ix_mastertemppc1_doc` (`Docno`, `AccNo`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_bin;

DELETE FROM `temppc1`;
DELETE FROM `mastertemppc1`;

-- phone book: two categories with their entries
DELETE FROM `telcatagory`;
INSERT INTO `telcatagory` (CatID, Catagory, Color) VALUES
  (1, CAST(CONVERT('شركات الطيران' USING cp1256) AS BINARY), 16777215),
  (2, CAST(CONVERT('المستشفيات' USING cp1256) AS BINARY), 13434879);
DELETE FROM `telbook`;
INSERT INTO `telbook` (Sn, Name, CatID, Mobile, Tel1, Tel2, Tel3, Tel4, Fax, Email, Site, Address, Notes) VALUES
  (1, CAST(CONVERT('الخطوط الجوية الليبية' USING cp1256) AS BINARY), 1, '0913001122', '0213331111', '0213332222', '', '', '0213333333', 'info@libyanairlines.example', 'libyanairlines.example', CAST(CONVERT('شارع عمر المختار' USING cp1256) AS BINARY), ''),
  (2, CAST(CONVERT('الخطوط الافريقية' USING cp1256) AS BINARY), 1, '0925004455', '0213404040', '', '', '', '', 'contact@afriqiyah.example', '', CAST(CONVERT('برج الفاتح' USING cp1256) AS BINARY), CAST(CONVERT('الحجز من الثامنة صباحاً' USING cp1256) AS BINARY)),
  (3, CAST(CONVERT('مستشفى الخضراء' USING cp1256) AS BINARY), 2, '', '0214905050', '0214906060', '', '', '', '', '', CAST(CONVERT('طريق المطار' USING cp1256) AS BINARY), CAST(CONVERT('طوارئ على مدار الساعة' USING cp1256) AS BINARY)),
  (4, CAST(CONVERT('مصحة السلام' USING cp1256) AS BINARY), 2, '0917778899', '0213607070', '', '', '', '0213607171', '', '', CAST(CONVERT('شارع الجمهورية' USING cp1256) AS BINARY), '');

-- telephone exchange: room extensions (1) and office extensions (0), and
-- the calls of the business day, international ("00...") and local
DELETE FROM `pbxextnames`;
INSERT INTO `pbxextnames` (ExtNo, Status) VALUES
  (101, 1), (102, 1), (201, 1), (305, 1), (10, 0), (11, 0);
DELETE FROM `pbxdaily`;
INSERT INTO `pbxdaily` (Xdate, XTime, ExtNo, DialNo, Exact3Mint, CallCost, Status) VALUES
  (@demo_day, '08:15:20', 101, '00201001234567', 4, 3.600, 1),
  (@demo_day, '09:02:11', 101, '0213331111', 2, 0.250, 1),
  (@demo_day, '10:40:05', 102, '0912223344', 3, 0.450, 0),
  (@demo_day, '12:05:47', 201, '0044207946000', 7, 6.300, 0),
  (@demo_day, '13:30:00', 305, '0214905050', 1, 0.125, 1),
  (@demo_day, '09:45:30', 10, '0213404040', 5, 0.625, 0),
  (@demo_day, '11:20:15', 11, '0021671123456', 6, 4.800, 0),
  (@demo_day, '16:55:02', 10, '0925004455', 2, 0.300, 1);
-- a booking of two double rooms for three nights from the business date
DELETE FROM `booktrans`;
DELETE FROM `bookingdetails`;
DELETE FROM `bookingheader`;
INSERT INTO `bookingheader` (BookHeaderID, bookingNo, Agencyid, Name, phone, email, MasterAcc, Remarks) VALUES
  (1, 'BK-1001', 2, CAST(CONVERT('سالم المبروك' USING cp1256) AS BINARY), '0913334455', 'salem@example.ly', 0, CAST(CONVERT('وفد المؤتمر' USING cp1256) AS BINARY));
INSERT INTO `bookingdetails` (id, BookHeaderID, RTypeid, RoomCount, PaxNo, FromDate, Nights, Notes) VALUES
  (1, 1, 2, 2, 4, @demo_day, 3, CAST(CONVERT('طابق هادئ' USING cp1256) AS BINARY));
