-- The firm's EDI partner, the relay its filings go through, as a user enters it in the firm's EDI settings (run on
-- the firm's accounting commons C_COMPTA): the EDI-TVA file is addressed to its relay number. The dossier names
-- no partner of its own and takes the firm's only one.
DELETE FROM TRANSFERT_EDILIASSE;
INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS, TEDI_NUM_RELAIS, TEDI_NUM_VOIE, TEDI_NAT_VOIE,
  TEDI_POSTAL, TEDI_BUREAU) VALUES (1, 'SAS', 'Relais EDI Démo', '6900123', '10', 'rue de la Bourse', '69002', 'LYON');
