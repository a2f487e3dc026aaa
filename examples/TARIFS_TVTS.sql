-- The firm's company-vehicle tax tariffs of 2024, as a user enters them in the tariffs of the vehicle-tax
-- assistant (run on the firm's revision commons C_REVISION; the delivered commons hold none): the CO2 marginal
-- scale (WLTP, per gram: 1 from 15 g, 2 from 56, 3 from 64, 4 from 96, 10 from 116, 50 from 136, 60 from 156,
-- 65 from 176), the employees' vehicles by kilometres (0, 25, 50, 75, 100 %), the horsepower scale, the
-- air-pollutant tariff (class E 0, class 1 100, the others 500). The goods vehicles' axle tariff is left empty.
DELETE FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = 2024;
INSERT INTO PARAM_TARIF_TVTS (TARIF_MIL, TARIF_PER_DEB, TARIF_PER_FIN, TARIF_BAR1_1, TARIF_BAR1_2, TARIF_BAR1_3,
  TARIF_BAR1_4, TARIF_BAR1_5, TARIF_BAR1_6, TARIF_BAR1_7, TARIF_BAR1_8, TARIF_BAR2_1, TARIF_BAR2_2, TARIF_BAR2_3,
  TARIF_BAR2_4, TARIF_BAR2_5, TARIF_BAR3_1, TARIF_BAR3_2, TARIF_BAR3_3, TARIF_BAR3_4, TARIF_BAR3_5, TARIF_BAR4_1E,
  TARIF_BAR4_2E, TARIF_BAR4_3E)
  VALUES (2024, 2024, 2024, 1, 2, 3, 4, 10, 50, 60, 65, 0, 25, 50, 75, 100, 750,
          1400, 3000, 3600, 4500, 0, 100, 500);
