-- The customers' accounts of the dossier marked letterable, as a user marks them in the chart of accounts (the
-- import of 1DEMOin already makes the customer accounts it gives without a lettering mark letterable): the
-- automatic lettering takes only the accounts marked.
UPDATE COMPTE SET CPT_LETTRABLE = 'O' WHERE CPT_CODE LIKE 'C%' AND CPT_COL = 0;
