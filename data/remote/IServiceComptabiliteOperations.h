// The accounting service's operations (IServiceComptabilite), declared once for every class that serves
// them (the gRPC and HTTP clients, the tests' in-process client): this file is included inside the public
// part of each such class (no include guard, one include per class).
void BlocTransactionnel(const TBlocTransactionnelParam& Param) override;
int32_t Executer(const TRequeteBDDParam& Param) override;
void ExecuterRequete(const TRequeteBDDParam& Param) override;
void ExecuterRequeteDelete(const TRequeteBDDParam& Param) override;
int32_t ExecuterRequeteInsert(const TRequeteBDDParam& Param) override;
TResultatSelect ExecuterRequeteSelect(const TRequeteSelectBDDParam& Param) override;
void ExecuterRequeteUpdate(const TRequeteBDDParam& Param) override;
bool Exist(const TBaseParam& Param) override;
TMoteur OuvrirConnexion(const TOuvertureConnexionParam& Param) override;
void FermerConnexion(const TParametresConnexion& Param) override;
void SynchroFermetureDossier(const TFermetureDossierParam& Param) override;
TResultatsSynchroOuvertureDossier SynchroOuvertureDossier(const TOuvertureDossierParam& Param) override;
TContenuFichier SynchroRecuperationFichier(const TContenueFichierParam& Param) override;
uint64_t RecupererTempsTransmission(const TRequeteSelectBDDParam& Param) override;
