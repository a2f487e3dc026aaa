-- The groupings the result allocation reads, put in place in the firm's booklet base (C_PLAQPERS.MDB of the
-- commons folder) by `kel_demo sorties`, as a user adds them in the booklet's parameters: the delivered booklet
-- base holds none. A range's "-" inside the brackets turns its accounts' balances as credits (positive when
-- credit): the result (classes 6 and 7 before closing), the credit carry-forward, the capital. The reserves take
-- only what is entered, on the accounts their detail screens offer: their ranges keep no sign, since the
-- screens read a formula's account prefixes as written. Run again, it replaces its own rows only.
DELETE FROM REGROUPEMENT WHERE REG_CODE IN ('AR_RAN_DEB', 'AR_RESULT_EXE', 'AR_RESULT_REP', 'AR_RESERVE_LEGAL',
  'AR_RESERVE_STAT', 'AR_RAN_CRE', 'AR_BEN_DISTRIB', 'AR_RESERVE_REGL', 'AR_RESERVE_INDISPO', 'AR_RESERVE_FALC',
  'AR_PRELEV_RESERVE', 'AR_DIVIDENDE_A_DISTRIB', 'AR_DIVIDENDE_ACOMPTE', 'AR_RAN', 'AR_CAPITAL_SOCIAL', 'RESULTAT');
INSERT INTO REGROUPEMENT (REG_CODE, REG_LIB, REG_FORMULE, REG_STAT, REG_NON_CONVERT, REG_REPRISE) VALUES
  ('AR_RAN_DEB', 'Report à nouveau débiteur', 'F[119...]', '', 0, 0),
  ('AR_RESULT_EXE', 'Résultat de l''exercice', 'F[-6...]+F[-7...]', '', 0, 0),
  ('AR_RESULT_REP', 'Résultat à répartir', 'R[AR_RESULT_EXE]-R[AR_RAN_DEB]', '', 0, 0),
  ('AR_RESERVE_LEGAL', 'Réserve légale', 'F[1061...]', '', 0, 0),
  ('AR_RESERVE_STAT', 'Réserves statutaires', 'F[1063...]', '', 0, 0),
  ('AR_RAN_CRE', 'Report à nouveau créditeur', 'F[-110...]', '', 0, 0),
  ('AR_BEN_DISTRIB', 'Bénéfice distribuable', 'R[AR_RESULT_REP]+R[AR_RAN_CRE]', '', 0, 0),
  ('AR_RESERVE_REGL', 'Réserves réglementées', 'F[1064...]', '', 0, 0),
  ('AR_RESERVE_INDISPO', 'Réserves indisponibles', 'F[1062...]', '', 0, 0),
  ('AR_RESERVE_FALC', 'Réserves facultatives', 'F[1068...]', '', 0, 0),
  ('AR_PRELEV_RESERVE', 'Prélèvement sur les réserves', 'F[106...]', '', 0, 0),
  ('AR_DIVIDENDE_A_DISTRIB', 'Dividendes à distribuer', 'F[-457...]', '', 0, 0),
  ('AR_DIVIDENDE_ACOMPTE', 'Acomptes sur dividendes', 'F[4571...]', '', 0, 0),
  ('AR_RAN', 'Report à nouveau', 'F[-110...]-F[119...]', '', 0, 0),
  ('AR_CAPITAL_SOCIAL', 'Capital social', 'F[-101...]', '', 0, 0),
  ('RESULTAT', 'Résultat', 'F[-6...]+F[-7...]', '', 0, 0);
