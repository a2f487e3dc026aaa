// The operations both engines of one database file (TKELMoteurFichier) define beside the abstract engine's
// list (data/TKELDALOperations.h): a dataset's row inserted from values given by position (AjouterRangee), the
// rows inserted without a dataset, as a template with its literals bound
// (ExecuterSQLInsert's own way, not with the trace on), and the rows of a SELECT read without a query (the
// first one, or every one the same way). Included inside the public part of each class, once (no include
// guard).
bool AjouterRangee(TKELDataSet& DataSet, const TValeursChamps& Rangee, int32_t& AutoInc,
                   const std::function<void()>& Avant) override;
bool InsererSansDataSet(const std::string& Requete, bool RenvoyerAutoInc, std::string& Table,
                        int32_t& AutoInc) override;
bool InsererPartiesSansDataSet(const std::string& Table, const std::vector<const char*>& Colonnes,
                               const std::vector<std::string>& Litteraux, bool RenvoyerAutoInc,
                               int32_t& AutoInc) override;
bool InsererValeursSansDataSet(const std::string& Table, const std::vector<const char*>& Colonnes,
                               const std::vector<TValeurInsertion>& Valeurs, bool RenvoyerAutoInc,
                               int32_t& AutoInc) override;
bool LireEnregistrement(const std::string& Requete, TEnregistrementLu& Ligne) override;
bool LireEnregistrements(const std::string& Requete, const TLecteurLignes& Ligne) override;
