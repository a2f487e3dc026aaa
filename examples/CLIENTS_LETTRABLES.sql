-- The customers' accounts of the dossier made letterable, as a user marks them in the chart of accounts: the
-- accounting file 1DEMOin leaves their lettering mark empty, and the automatic lettering takes only the
-- accounts marked.
UPDATE COMPTE SET CPT_LETTRABLE = 'O' WHERE CPT_CODE LIKE 'C%' AND CPT_COL = 0;
