-- The disposals of the dossier's fixed-asset file given their kind of exit, as a user picks "Vente" in the
-- asset card's disposal grid: the fixed-asset interchange file 1DEMOim has no field for it, and the
-- depreciation engine refuses a disposal without one.
UPDATE CESSION SET CE_TYPE_CESSION = 'V' WHERE CE_TYPE_CESSION IS NULL OR CE_TYPE_CESSION = '';
