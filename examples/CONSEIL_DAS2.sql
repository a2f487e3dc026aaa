-- The firm as the dossier's adviser among the firm's recipients, as a user enters it in the firm's recipients (run on
-- the firm's accounting commons C_COMPTA): code CABDEMO, type EC, its supplier account FCABINET in the dossiers, the
-- firm's SIRET 987654324 00019 and address (DECLARANT_TVA.sql). kel_demo names it the dossier's adviser
-- (PAR_ID_CONSEIL); the fees assistant then makes its card, on which the 2024 fees, 3600 of bookkeeping and
-- accounts, are entered by hand.
DELETE FROM DESTINATAIRE WHERE DEST_CODE = 'CABDEMO';
INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB, DEST_CPT_CODE, DEST_SIREN, DEST_NIC, DEST_NUM_VOIE, DEST_NOM_VOIE,
  DEST_CP, DEST_VILLE, DEST_PAYS, DEST_TEL, DEST_EMAIL)
  VALUES ('CABDEMO', 'EC', 'Cabinet de démonstration', 'FCABINET', '987654324', '00019', '5', 'place Bellecour',
          '69002', 'LYON', 'FRANCE', '0478000000', 'contact@cabinet-demo.fr');
