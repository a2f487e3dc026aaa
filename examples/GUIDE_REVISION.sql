-- A chapter of the firm's own revision guide, as a user writes it in the guide's settings (run on the firm's
-- personal guide C_GRPERS; the delivered standard guide holds no question): chapter T "Trésorerie", its questions
-- asked when the dossier has an account under their root: T01 (512, a yes brings T02, a no T03), T04 (530) and T05
-- (411); T02 and T03 only as follow-ups.
DELETE FROM QUESTION WHERE CHA_CODE = 'T';
DELETE FROM CHAPITRE WHERE CHA_CODE = 'T';
INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('T', 'Trésorerie');
INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_CPT, QUE_STA, QUE_NBS, QUE_CA, QUE_NCO, QUE_TITRE, QUE_OSU1, QUE_NSU1)
  VALUES ('T', 'T01', 'A', '512', '', 0, 0, 5, 'Les relevés bancaires au 31/12 sont-ils au dossier ?', 'T02', 'T03');
INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_CPT, QUE_STA, QUE_NBS, QUE_CA, QUE_NCO, QUE_TITRE)
  VALUES ('T', 'T02', 'A', '', '', 0, 0, 5, 'Le rapprochement bancaire au 31/12 est-il sans écart ?');
INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_CPT, QUE_STA, QUE_NBS, QUE_CA, QUE_NCO, QUE_TITRE)
  VALUES ('T', 'T03', 'A', '', '', 0, 0, 5, 'Demander à la banque les relevés manquants.');
INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_CPT, QUE_STA, QUE_NBS, QUE_CA, QUE_NCO, QUE_TITRE)
  VALUES ('T', 'T04', 'A', '530', '', 0, 0, 5, 'Le procès-verbal de caisse au 31/12 est-il au dossier ?');
INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_CPT, QUE_STA, QUE_NBS, QUE_CA, QUE_NCO, QUE_TITRE)
  VALUES ('T', 'T05', 'C', '411', '', 0, 0, 5, 'Les encaissements clients de janvier soldent-ils les créances ?');
