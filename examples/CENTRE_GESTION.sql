-- The firm's approved management centre CGARHONE (brought by INTDEST.txt) given a SIRET whose key is right, as a
-- user corrects it in the firm's recipients (run on the firm's accounting commons C_COMPTA): the sample's
-- 338912345 00036 fails the key check of the EDI-TDFC file, which names the centre by its SIRET.
UPDATE DESTINATAIRE SET DEST_SIREN = '338912348', DEST_NIC = '00038' WHERE DEST_CODE = 'CGARHONE';
