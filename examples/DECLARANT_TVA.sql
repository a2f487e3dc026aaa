-- The dossier's VAT period and the identities its EDI-TVA file carries, as a user sets them in the dossier's and
-- the firm's records (run on the firm's commons C_COMMUN): quarterly CA3 returns of the normal regime ("RT");
-- the dossier's activity; a SIRET whose key is right (the samples' SIREN 123456789 fails the key check of every
-- filing); the firm's SIRET and address, which the firm's installation leaves empty.
UPDATE DOSSIER SET DOS_REG = 'RT', DOS_PROFESSION = 'Boulangerie-pâtisserie', DOS_SIREN = '123456782',
  DOS_NIC = '00010' WHERE CAB_CODE = '1' AND DOS_CODE = 'DEMO';
UPDATE CABINET SET CAB_SIREN = '987654324', CAB_NIC = '00019', CAB_NUM_VOIE = '5', CAB_NAT_VOIE = 'place Bellecour',
  CAB_POSTAL = '69002', CAB_BUREAU = 'LYON' WHERE CAB_CODE = '1';
