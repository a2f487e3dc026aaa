-- The dossier's corporate-tax computation row, as a user fills the corporate-tax window (run on the dossier's
-- revision file D_REVISION; the dossier has none): reduced rate 15 % (its base, the profit up to the ceiling, is
-- set by kel_demo), normal rate 25 %, social contribution 3,3 % after its allowance of 763000, tax account 695000.
DELETE FROM CALCUL_IMPOT;
INSERT INTO CALCUL_IMPOT (CALC_TAUX1, CALC_TAUX2, CALC_TAUX3, CALC_TAUX4, CALC_TAUX, CALC_ABAT, CPT_IS)
  VALUES (0, 15, 0, 25, 3.3, 763000, '695000');
