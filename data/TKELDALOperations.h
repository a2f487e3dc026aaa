// The operations of the abstract engine (TKELDAL) that every engine defines in its own source, declared once:
// this file is included inside the public part of each engine's class (no include guard, one include per
// class). What an engine gives an inline body or declares its own way (NomMoteur, Rafraichir, NbEnregFindKey,
// AdapterRequeteGeneree, AnnulerBlocTransactionnel, the insertions without dataset) stays in its class.
int32_t Executer(const std::string& Requete) override;
int32_t Executer(const std::string& Requete, TStringList& Liste) override;
void AdapterRequete(std::string& Requete) override;
void ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) override;
std::string FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) override;
void DebutBlocTransactionnel() override;
void FinBlocTransactionnel() override;
void OuvrirConnexion() override;
void FermerConnexion() override;
void CreerTable(bool AjouterIndex, TMemTable& Source, TKELDataSet& Destination) override;
void DetruireTable(TKELDataSet& DataSet) override;
void OuvrirTable(TKELDataSet& DataSet) override;
void ViderTable(const std::string& Table) override;
void Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) override;
void Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies, const TStringList& ChampsClePrimaireModifies,
              const TValeursChamps& ModifiesValeurChamps) override;
void Supprimer(TKELDataSet& DataSet) override;
void EnvoyerRequete(const std::string& Requete) override;
void EnvoyerRequeteParametree(const TKELQueryInfos& QueryInfos) override;
void ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                 bool ForcerAdapterRequete, bool ForcerSynchrone, bool ForcerEnvoi) override;
int32_t ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool RenvoyerAutoInc) override;
TMemTable* ObtenirDataSetReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire) override;
bool BaseDeDonneesExiste(const std::string& NomBase) override;
void ObtenirListeTables(TStringList& Liste) override;
void RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                           const TValeursChamps& ValeursCle) override;
void RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference, const std::string& ChampsClePrimaire,
                              const TStringList& ValeurClesPrimaires) override;
bool ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                           const TValeursChamps& KeyValues) override;
Variant ObtenirValeurChamp(TKELDataSet& DataSet, TMemTable& Reference, int32_t NoKELDataSetChamp,
                           int32_t NoDataSetChamp) override;
void Configurer(const TConfigurationMoteur& Configuration) override;
