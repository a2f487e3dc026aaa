-- The dossier's membership number at its approved management centre, as a user enters it in the dossier's EDI
-- settings (run on the dossier's accounting file, whose settings row is made when it has none yet): the
-- EDI-TDFC file quotes it to the centre.
INSERT INTO PARAMETRE (PAR_NUMADH) SELECT 'RH-2024-0421' WHERE NOT EXISTS (SELECT 1 FROM PARAMETRE);
UPDATE PARAMETRE SET PAR_NUMADH = 'RH-2024-0421';
