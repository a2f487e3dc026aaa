// The link frame (trace file, process-wide marks, error window) and the connection and dossier links.
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/ListesComposant.h"
#include "platformlink/composant/MessageKELQuibClientCom.h"

namespace kel {

namespace KQ = KELQuibClientCOM;

// ---- Frame --------------------------------------------------------------------------------------------------

namespace {

std::atomic<bool> gTraceInitialisee{false};
std::atomic<bool> gErreurLiaisonSignalee{false};

struct TAfficheurInstalle {
  std::mutex Verrou;
  TAfficheurErreurQuib Afficheur;
};
TAfficheurInstalle& AfficheurInstalle() {
  static TAfficheurInstalle a;
  return a;
}

}  // namespace

bool TDialogueQuibClient::TraceInitialisee() { return gTraceInitialisee; }
bool TDialogueQuibClient::ErreurLiaisonSignalee() { return gErreurLiaisonSignalee; }
void TDialogueQuibClient::SignalerErreurLiaison() { gErreurLiaisonSignalee = true; }
void TDialogueQuibClient::ReinitialiserEtatProcessus() {
  gTraceInitialisee = false;
  gErreurLiaisonSignalee = false;
}

void TDialogueQuibClient::AffecterTracesCreation(const char* NomClasse) {
  if (!KELLog::EstActive()) return;
  const std::string fichier = KELChemin::GetCheminTempUtilisateur() + "/KELQuibClientCOM.rpt";
  if (!AffecterFichierTraces(fichier, !gTraceInitialisee))
    throw EKELException(std::string(NomClasse) + ".Create()", "Echec d'affectation du fichier de traces auprès de la librairie", 0);
  gTraceInitialisee = true;
}

void TDialogueQuibClient::ComposantAbsent(const char* NomClasse, const char* Composant) {
  throw EKELException(std::string(NomClasse) + ".Create()",
                      Format("Le composant client ne fournit pas d'objet %s", Composant), 0);
}

void DefinirAfficheurErreurQuib(TAfficheurErreurQuib Afficheur) {
  std::lock_guard verrou(AfficheurInstalle().Verrou);
  AfficheurInstalle().Afficheur = std::move(Afficheur);
}

bool AfficheurErreurQuibInstalle() {
  std::lock_guard verrou(AfficheurInstalle().Verrou);
  return static_cast<bool>(AfficheurInstalle().Afficheur);
}

void TDialogueQuibClient::AfficherErreurAvance(const std::string& LibErreurBase) {
  if (KELMacro::MacroEnCours()) return;
  TAfficheurErreurQuib afficheur;
  {
    std::lock_guard verrou(AfficheurInstalle().Verrou);
    afficheur = AfficheurInstalle().Afficheur;
  }
  if (afficheur) {
    afficheur(LibErreurBase, MessageErreur(), MessageErreurComplet());
    return;
  }
  // No window in this program: the message box (the batch run's report) gets the message and its detail.
  const TMessageKELQuibClientCom m = TMessageKELQuibClientCom::Preparer(LibErreurBase, MessageErreur(),
                                                                        MessageErreurComplet());
  KelMessageDlg::Afficher(m.MsgErreur.empty() ? m.MessageBase : m.MessageBase + "\r\n" + m.MsgErreur, mtError,
                          mbOKSeul);
}

// ---- Connection service ------------------------------------------------------------------------------------

TIConnexionBase::TIConnexionBase() {
  FConnexion = KQ::FabriqueComposantQuib()->CreerKELConnexion();
  if (!FConnexion) ComposantAbsent("TIConnexionBase", "KELConnexion");
  AffecterTracesCreation("TIConnexionBase");
  FBaseQuibClientNomade = false;
}

TIConnexionBase::~TIConnexionBase() {
  if (!FConnexion) return;
  try {
    FConnexion->Deconnect();
    FConnexion->SupprimerConnexionsEnAttente();
    FConnexion->SupprimerConnexionQuibEnAttente();
    FConnexion->DeconnectMaintenance();
    FConnexion->SupprimerConnexionSystemeEnAttente();
  } catch (const std::exception& e) {
    // A destructor must not raise: the component's object is let go all the same.
    KELLog::Ecrire("TIConnexionBase.Destroy", e.what());
  }
}

std::string TIConnexionBase::MessageErreur() const { return FConnexion ? FConnexion->errmsg() : std::string(); }
std::string TIConnexionBase::MessageErreurComplet() const {
  return FConnexion ? FConnexion->errmsgcomplet() : std::string();
}
bool TIConnexionBase::AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) {
  return FConnexion && FConnexion->setLog(Fichier, Reinitialiser);
}

void TIConnexionBase::VerifierCodeProduit(int32_t CodeProduit) {
  if (CodeProduit < 1 || CodeProduit > 12) throw ERangeError("Code produit incorrect !");
}

bool TIConnexionBase::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                const std::string& Adresse, const std::string& NomBase) {
  if (!FConnexion) return false;
  const bool resultat = FConnexion->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
  FBaseQuibClientNomade = FConnexion->isConnexionNomade();
  if (FBaseQuibClientNomade) KELLog::Signaler("TIConnexionBaseBase:QuibClientNomade=OUI");
  return resultat;
}

bool TIConnexionBase::ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse,
                                       const std::string& Adresse, const std::string& NomBase) {
  return FConnexion->ConnectService(Utilisateur, MotDePasse, Adresse, NomBase);
}

bool TIConnexionBase::ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                                         const std::string& Adresse) {
  return FConnexion && FConnexion->ConnectMaintenance(Utilisateur, MotDePasse, Adresse);
}

bool TIConnexionBase::ConnectMaintenanceAvecIHM(const std::string& Serveur, const std::string& TitreFenetre) {
  return FConnexion && FConnexion->ConnectMaintenanceavecIHM(Serveur, TitreFenetre);
}

bool TIConnexionBase::ConnectAvecIHM(const std::string& Utilisateur, const std::string& Serveur,
                                     const std::string& Base, const std::string& TitreFenetre) {
  return FConnexion && FConnexion->ConnectavecIHM(Utilisateur, Serveur, Base, TitreFenetre);
}

bool TIConnexionBase::CreerUtilisateur(const std::string& Utilisateur, const std::string& MotDePasse) {
  return FConnexion && FConnexion->creerUtilisateur(Utilisateur, MotDePasse);
}

std::string TIConnexionBase::GetServeur() { return FConnexion ? FConnexion->getServer() : std::string(); }
std::string TIConnexionBase::GetDatabase() { return FConnexion ? FConnexion->getDatabase() : std::string(); }
bool TIConnexionBase::ActiverLog(const std::string& CheminFichier, bool ReinitialiserLog) {
  return AffecterFichierTraces(CheminFichier, ReinitialiserLog);
}

namespace {

// A list element: the dossier's identity, its company, and the account number for the portfolios.
TypeIDossier ElementListe(const KQ::Dossier& d, bool AvecNumeroCompte) {
  TypeIDossier r;
  r.Nom = d.Nom;
  r.Code = d.Code;
  r.AdrId = d.AdrId;
  r.Societe = d.Societe;
  r.CodePaie = d.CodePaie;
  r.CodeCompta = d.CodeCompta;
  r.OptionIPraxova = nullptr;
  if (AvecNumeroCompte) r.NumeroCompte = d.NumeroCompte;
  return r;
}

TArrayOfIDossier CodesSeuls(const std::shared_ptr<KQ::StringArray>& Codes) {
  TArrayOfIDossier r;
  if (!Codes) return r;
  r.resize(Codes->size());
  for (size_t i = 0; i < Codes->size(); ++i) r[i].Code = (*Codes)[i];
  return r;
}

}  // namespace

template <class FNb, class FElt>
TArrayOfIDossier TIConnexionBase::ListeDossiers(FNb Nombre, FElt Element, bool AvecNumeroCompte) {
  return ListeComposant<TypeIDossier>(Nombre(), Element,
                                      [&](const KQ::Dossier& d) { return ElementListe(d, AvecNumeroCompte); });
}

TArrayOfIDossier TIConnexionBase::DossiersAutorises() {
  return ListeDossiers([&] { return FConnexion->getNbDossiersAutorises(); },
                       [&](int32_t i) { return FConnexion->getDossierAutorise(i); }, false);
}

TArrayOfIDossier TIConnexionBase::RecupererDossiersFiltre(const std::shared_ptr<TKELFiltreDossier>& Filtre) {
  return ListeDossiers([&] { return FConnexion->GetNbDossierFiltre(Filtre); },
                       [&](int32_t i) { return FConnexion->GetDossierFiltre(i); }, false);
}

TArrayOfIDossier TIConnexionBase::RecupererDossiersListeQuib(const std::string& IdListe) {
  return ListeDossiers([&] { return FConnexion->GetNbDossierListeQuib(IdListe); },
                       [&](int32_t i) { return FConnexion->GetDossierListeQuib(i); }, false);
}

TArrayOfIDossier TIConnexionBase::DossiersAutorisesProduction(int32_t CodeProduit, const std::string& CodeSociete) {
  VerifierCodeProduit(CodeProduit);
  return ListeDossiers([&] { return FConnexion->getNbDossierAutorisesProduction(CodeProduit, CodeSociete); },
                       [&](int32_t i) { return FConnexion->DossierAutoriseProduction(i); }, false);
}

TArrayOfIDossier TIConnexionBase::PortefeuilleProduction(int32_t CodeProduit, const std::string& CodeSociete) {
  VerifierCodeProduit(CodeProduit);
  return ListeDossiers([&] { return FConnexion->getNbDossiersPortefeuilleProduction(CodeProduit, CodeSociete); },
                       [&](int32_t i) { return FConnexion->getPortefeuilleProductionAvecParcours(i); }, true);
}

TArrayOfIDossier TIConnexionBase::PortefeuilleProductionCollaborateur(const std::string& CodeSocieteGI,
                                                                      const std::string& CodeCollab,
                                                                      int32_t NiveauCollab) {
  return ListeDossiers(
      [&] { return FConnexion->getNbDossiersPortefeuilleProductionCollaborateur(CodeSocieteGI, CodeCollab, NiveauCollab); },
      [&](int32_t i) { return FConnexion->getPortefeuilleProductionAvecParcours(i); }, true);
}

TArrayOfIDossier TIConnexionBase::ListeDossiersJFE() {
  return ListeDossiers([&] { return FConnexion->getNbDossierJFE(); },
                       [&](int32_t i) { return FConnexion->getDossierJFE(i); }, false);
}

TArrayOfIDossier TIConnexionBase::CodesDossiersAutorises() { return CodesSeuls(FConnexion->CodesDossiersAutorises()); }

TArrayOfIDossier TIConnexionBase::CodesDossierAutorisesProduction(int32_t CodeProduit, const std::string& CodeSociete) {
  VerifierCodeProduit(CodeProduit);
  return CodesSeuls(FConnexion->CodesDossierAutorisesProduction(CodeProduit, CodeSociete));
}

namespace {
// The reduced dossier record of a component dossier; the lookup by SIRET leaves the company out.
TypeIDossier RecordDossierComposant(const std::shared_ptr<KQ::Dossier>& d, bool AvecSociete) {
  TypeIDossier r;
  if (!d) return r;
  r.Code = d->Code;
  r.AdrId = d->AdrId;
  r.CodePaie = d->CodePaie;
  r.CodeCompta = d->CodeCompta;
  r.OptionIPraxova = std::make_shared<std::vector<std::string>>();
  if (d->optionIpraxova) *r.OptionIPraxova = *d->optionIpraxova;
  r.Nom = d->Nom;
  if (AvecSociete) r.Societe = d->Societe;
  return r;
}
}  // namespace

TypeIDossier TIConnexionBase::GetDossier(const std::string& AdrCode) {
  return RecordDossierComposant(FConnexion->getDossier(AdrCode), true);
}

TypeIDossier TIConnexionBase::RecupererDossierParSIRET(const std::string& CodeSiret) {
  return RecordDossierComposant(FConnexion->getDossierParSIRET(CodeSiret), false);
}

std::shared_ptr<KQ::Dossier> TIConnexionBase::RecupererDossierComplet(const std::string& AdrCode) {
  return FConnexion->getDossier(AdrCode);
}

std::shared_ptr<KQ::Dossier> TIConnexionBase::RecupererDossierProduction(const std::string& CodeDossierProd,
                                                                         int32_t CodeProduit) {
  VerifierCodeProduit(CodeProduit);
  return FConnexion->getDossierProduction(CodeDossierProd, CodeProduit);
}

std::shared_ptr<KQ::Dossier> TIConnexionBase::RecupererDossierCabinet(const std::string& CodeSociete) {
  return FConnexion->RecupererDossierCabinet(CodeSociete);
}

bool TIConnexionBase::DossierExiste(const std::string& AdrCode) { return FConnexion->isDossierExiste(AdrCode); }
bool TIConnexionBase::CodeDossierAutorise(const std::string& IAdrId) { return FConnexion->isDossierAutorise(IAdrId); }
bool TIConnexionBase::EstDossierJeDeclare(const std::string& AdrId) {
  return FConnexion && FConnexion->isDossierJeDeclare(AdrId);
}
bool TIConnexionBase::EstDossierNetEntreprise(const std::string& AdrId) {
  return FConnexion && FConnexion->isDossierNetEntreprise(AdrId);
}

void TIConnexionBase::LibererTypeIDossier(TypeIDossier& r) {
  r.OptionIPraxova.reset();
  r.Societe.reset();
  r.Prescripteur.reset();
  r.SocieteMere.reset();
  r.SIE.reset();
  r.Conseil.reset();
  r.OGA.reset();
  r.ExerciceCourant.reset();
}

std::shared_ptr<KQ::Collaborateur> TIConnexionBase::GetCollab() { return FConnexion->getCollab(); }
std::shared_ptr<KQ::Societe> TIConnexionBase::GetCabinetParCodeDossier(const std::string& CodeDossier) {
  return FConnexion->getCabinetParCodeDossier(CodeDossier);
}
std::string TIConnexionBase::RecupererPhotoCollaborateur() { return FConnexion->RecupererPhotoCollaborateur(); }

TKELConnexionSysteme TIConnexionBase::GetCompteKELSys(const std::string& Authentification) {
  TKELConnexionSysteme r;
  const std::shared_ptr<KQ::ConnexionSysteme> c = FConnexion->getCompteKELSys(Authentification);
  if (c) {
    r.Login = c->Login;
    r.Password = c->Password;
  }
  return r;
}

TArrayOfKELSociete TIConnexionBase::ListeCabinetsAutorises() {
  return ListeComposant<TKELSociete>(
      FConnexion->getNbCabinetsAutorises(), [&](int32_t i) { return FConnexion->getCabinetAutorises(i); },
      [](const KQ::Societe& s) {
        TKELSociete r;
        r.Nom = s.Nom;
        r.Code = s.Code;
        r.CodeProductionCompta = s.CodeProductionCompta;
        return r;
      });
}

void TIConnexionBase::RecupererListeSocieteAutorisesCollab(const std::string& CodeCollab,
                                                           TStringList& ListeCodeEtNomARemplir,
                                                           TStringList& ListeCodeARemplir) {
  ListeCodeEtNomARemplir.clear();
  ListeCodeARemplir.clear();
  if (CodeCollab.empty()) return;
  const int32_t nb = FConnexion->RecupererListeSocieteAutorisesCollab(CodeCollab);
  for (int32_t i = 0; i < nb; ++i) {
    const std::shared_ptr<KQ::Societe> s = FConnexion->RecupererCabinietAurorise(i);
    if (!s) continue;
    ListeCodeEtNomARemplir.push_back(s->Code + "-" + s->Nom);
    ListeCodeARemplir.push_back(s->Code);
  }
}

void TIConnexionBase::RecupererCabinetsRattacherCollaborateur(const std::string& CodeCollab,
                                                              TStringList& ListeARemplir) {
  ListeARemplir.clear();
  ListeARemplir.push_back("Tous les cabinets rattachés");
  if (CodeCollab.empty()) return;
  const int32_t nb = FConnexion->RecupererListeSocieteAutorisesCollab(CodeCollab);
  for (int32_t i = 0; i < nb; ++i) {
    const std::shared_ptr<KQ::Societe> s = FConnexion->RecupererCabinietAurorise(i);
    if (s) ListeARemplir.push_back(s->Code + "-" + s->Nom);
  }
}

void TIConnexionBase::RecupererCollaborateursParSocGIEtNiveau(int32_t NiveauCollab, const std::string& SocieteGI,
                                                              TStringList& ListeARemplir) {
  if (NiveauCollab <= 0) return;
  const int32_t nb = FConnexion->RecupererListeCollabAvecNiveauCodeProdGI(NiveauCollab, SocieteGI);
  for (int32_t i = 0; i < nb; ++i) {
    const std::shared_ptr<KQ::Collaborateur> c = FConnexion->RecupererCollabAvecNiveauCodeProdGI(i);
    if (c) ListeARemplir.push_back(c->Code + "-" + c->Nom + "-" + c->Prenom);
  }
}

void TIConnexionBase::RecupererTerminologieCollaborateur(TStringList& ListeARemplir) {
  ListeARemplir.clear();
  ListeARemplir.push_back("Aucune sélection");
  for (int i = 1; i <= 4; ++i)
    ListeARemplir.push_back(FConnexion->RecupererTerminologie(Format("COLLAB_N%s", std::to_string(i)), false));
}

void TIConnexionBase::RecupererListeDossierCollaborateurQuibClientSQL(int32_t TypeCollaborateur,
                                                                      const std::string& CodeCollaborateur,
                                                                      const std::string& Cabinet,
                                                                      TStringList& ListeDossier, bool CompteComptable,
                                                                      const std::string& /*CabinetRatt*/,
                                                                      TStringList* ListeCptCab) {
  const TArrayOfIDossier dossiers = PortefeuilleProductionCollaborateur(Cabinet, CodeCollaborateur, TypeCollaborateur);
  for (const TypeIDossier& d : dossiers) {
    if (CompteComptable) {
      ListeDossier.push_back(d.NumeroCompte);
      if (ListeCptCab != nullptr) {
        const std::string code = d.Societe ? d.Societe->Code : std::string();
        const std::string nom = d.Societe ? d.Societe->Nom : std::string();
        ListeCptCab->push_back(d.NumeroCompte + code + "-" + nom);
      }
    } else {
      ListeDossier.push_back(d.CodeCompta.empty() ? d.Code : d.CodeCompta);
    }
  }
}

int32_t TIConnexionBase::RecupererListeSocietesProduction(int32_t CodeProduit) {
  VerifierCodeProduit(CodeProduit);
  return FConnexion->RecupererListeSocietesProduction(CodeProduit);
}

TKELSociete TIConnexionBase::RecupererSocieteProduction(int32_t Position) {
  TKELSociete r;
  const std::shared_ptr<KQ::Societe> s = FConnexion->RecupererSocieteProduction(Position);
  if (s) ConvertirSociete(*s, r);
  return r;
}

bool TIConnexionBase::VerifierPresenceCabinet(const std::string& CodeSociete) {
  return FConnexion->VerifierPresenceCabinet(CodeSociete);
}

TArrayOfActivite TIConnexionBase::RecupererListeActivites() {
  return ListeComposant<TypeActivite>(FConnexion->NbListeActivites(),
                                      [&](int32_t i) { return FConnexion->RecupererActivite(i); },
                                      [](const KQ::Activite& a) { return TypeActivite{a.Code, a.Libelle}; });
}

namespace {
TKELEnvironnement EnvironnementDe(const std::shared_ptr<KQ::KELEnvironnement>& e) {
  TKELEnvironnement r;
  if (!e) return r;
  r.Numero = e->code;
  r.Libelle = e->libelle;
  r.SrvSQLCommuns = e->srvCommun;
  r.SrvSQLDossiers = e->srvData;
  r.CodeCabCompta = e->codeCabinetCompta;
  r.CodeCabPaie = e->codeCabinetPaie;
  r.QuibPaieCheminEnv = e->cheminEnvQuibPaie;
  return r;
}
}  // namespace

TKELEnvironnement TIConnexionBase::RecupererEnvironnementParSociete(const std::string& CodeSocieteQuib,
                                                                    bool Rafraichir) {
  return EnvironnementDe(FConnexion->RecupererEnvironnementParSociete(CodeSocieteQuib, Rafraichir));
}

TKELEnvironnement TIConnexionBase::RecupererEnvironnementParDossier(const std::string& CodeDossierProd,
                                                                    bool Rafraichir) {
  return EnvironnementDe(FConnexion->RecupererEnvironnementParDossier(CodeDossierProd, Rafraichir));
}

std::string TIConnexionBase::RecupererVersionProduit(int32_t CodeProduit) {
  VerifierCodeProduit(CodeProduit);
  return FConnexion->getVersionProduit(CodeProduit);
}
bool TIConnexionBase::AjouterVersionProduit(int32_t CodeProduit, const std::string& Version) {
  VerifierCodeProduit(CodeProduit);
  return FConnexion->setVersionProduit(CodeProduit, Version);
}
bool TIConnexionBase::ModifierParametres(int32_t CodeProduit, const std::string& Entree, const std::string& Valeur) {
  return FConnexion->setParametre(CodeProduit, Entree, Valeur);
}
std::string TIConnexionBase::RecupererParmetres(int32_t CodeProduit, const std::string& Entree) {
  VerifierCodeProduit(CodeProduit);
  return FConnexion->getValeurParametre(CodeProduit, Entree);
}
bool TIConnexionBase::ModifierParamMemo(const std::string& SectionParam, const std::string& CleParam,
                                        const std::string& MemoParam) {
  return FConnexion->ModifierParamMemo(SectionParam, CleParam, MemoParam);
}
std::string TIConnexionBase::RecupererParamMemo(const std::string& SectionParam, const std::string& CleParam) {
  return FConnexion->RecupererParamMemo(SectionParam, CleParam);
}
std::string TIConnexionBase::RecupererParametresWeb(const std::string& SectionParam, const std::string& CleParam) {
  return FConnexion->RecupererParametresWeb(SectionParam, CleParam);
}
std::string TIConnexionBase::RecupererURLIPraxova(const std::string& Adrcode) {
  return FConnexion->getUrlIPraxova(-1, Adrcode, true);
}

bool TIConnexionBase::MySqlAccessible(const std::string& AdresseServeurQuib) {
  return FConnexion->isMySQLAccessible(AdresseServeurQuib);
}
bool TIConnexionBase::IsMariaDb() { return FConnexion->isMariaDb(); }
bool TIConnexionBase::MajNecessaire(const std::string& NomBaseDeDonnees, const std::string& FichierDescription) {
  return FConnexion->isMajNecessaire(NomBaseDeDonnees, FichierDescription);
}
bool TIConnexionBase::MettreAJourBaseSQL(const std::string& NomBaseDeDonnees, const std::string& FichierDescription,
                                         const std::string& FichierDumpSQL) {
  return FConnexion->majBDD(NomBaseDeDonnees, FichierDescription, FichierDumpSQL);
}
bool TIConnexionBase::CreerBaseDeDonneesSQL(const std::string& NomBaseDeDonnees, const std::string& FichierDescription,
                                            const std::string& FichierDumpSQL) {
  return FConnexion->creeBDD(NomBaseDeDonnees, FichierDescription, FichierDumpSQL);
}

bool TIConnexionBase::NivoActif(const std::string& AdrCode) { return FConnexion->IsNivo(AdrCode); }
int32_t TIConnexionBase::NbDossiersNIVO() { return FConnexion->getNbDossiersNIVO(); }
std::shared_ptr<KQ::StringArray> TIConnexionBase::DossiersNIVO() { return FConnexion->RecupererCodesDossiersNIVO(); }
std::unique_ptr<TStringList> TIConnexionBase::DossiersNIVOParCabinet(const TStringList& ListeCabinets) {
  auto r = std::make_unique<TStringList>();
  const std::shared_ptr<KQ::StringArray> codes = FConnexion->GetDossiersNIVOparCabinet(ListeCabinets);
  if (codes) *r = *codes;
  return r;
}
void TIConnexionBase::SupprimerAncienParamKELNIVO() { FConnexion->SupprimerAncienParamKELNIVO(); }

// ---- Dossier links -----------------------------------------------------------------------------------------

TLiaisonDossierBase::TLiaisonDossierBase(std::shared_ptr<KQ::Dossier> KELDossier)
    : FIKELDossier(std::move(KELDossier)) {}

TypeIDossier TLiaisonDossierBase::ConvertirIKELDossierEnTypeIDossier(const KQ::Dossier& IDossier) {
  TypeIDossier r;
  ConvertirDossier(IDossier, r);
  return r;
}

bool TLiaisonDossierBase::NecessiteSynchro(int32_t iProduction) {
  return FIKELDossier->isSynchroNecessaire(iProduction);
}
void TLiaisonDossierBase::MajSynchro(int32_t iProduction) { FIKELDossier->MajSynchro(iProduction); }

std::shared_ptr<KQ::Collaborateur> TLiaisonDossierBase::RecupererCollaborateur(int32_t niveau) {
  return FIKELDossier->getcollaborateur(niveau);
}

namespace {
TypeCorrespondant CorrespondantDe(const KQ::Correpondant& c) {
  TypeCorrespondant r;
  r.Id = c.Id;
  r.Code = c.Code;
  r.CodeTitre = c.CodeTitre;
  r.Nom = c.Nom;
  r.Prenom = c.Prenom;
  r.Tel1 = c.Tel1;
  r.Tel2 = c.Tel2;
  r.Gsm = c.Gsm;
  r.Fax = c.Fax;
  r.Email = c.Email;
  r.Adresse1 = c.Adresse1;
  r.Adresse2 = c.Adresse2;
  r.Adresse3 = c.Adresse3;
  r.CodePostal = c.CodePostal;
  r.Ville = c.Ville;
  r.CodePays = c.CodePays;
  r.Memo = c.Memo;
  r.DateNaissance = c.DateNaissance;
  r.DepartementNaissance = c.DepartementNaissance;
  r.VilleNaissance = c.VilleNaissance;
  r.CodeInseeNaissance = c.CodeInseeNaissance;
  r.CodePaysNaissance = c.CodePaysNaissance;
  r.NomMarital = c.NomMarital;
  r.UrlWeb = c.UrlWeb;
  r.Chiffre1 = c.Chiffre1;
  r.Chiffre2 = c.Chiffre2;
  r.Texte1 = c.Texte1;
  r.Texte2 = c.Texte2;
  r.Texte3 = c.Texte3;
  r.Texte4 = c.Texte4;
  r.Liste1 = c.Liste1;
  r.Liste2 = c.Liste2;
  r.Liste3 = c.Liste3;
  r.Liste4 = c.Liste4;
  r.Date1 = c.Date1;
  r.Date2 = c.Date2;
  r.Nif = c.Nif;
  return r;
}

TypeCorrespondant CorrespondantOuId(const std::shared_ptr<KQ::Correpondant>& c, const char* IdAbsent) {
  if (c) return CorrespondantDe(*c);
  TypeCorrespondant r;
  r.Id = IdAbsent;
  return r;
}
}  // namespace

TArrayOfKelTypeCorrespondant TLiaisonDossierBase::RecupererCorrespondantsCasquette(int32_t aCasquette) {
  return ListeComposant<TypeCorrespondant>(FIKELDossier->getNbCorrespondant(aCasquette),
                                           [&](int32_t i) { return FIKELDossier->getCorrespondantPosition(i); },
                                           [](const KQ::Correpondant& c) { return CorrespondantDe(c); });
}

std::string TLiaisonDossierBase::RecupererDirigeant() {
  const TArrayOfKelTypeCorrespondant dirigeants = RecupererCorrespondantsCasquette(1);
  if (dirigeants.empty()) return {};
  return Trim(dirigeants.front().Nom + " " + dirigeants.front().Prenom);
}

TypeCorrespondant TLiaisonDossierBase::RecupererCorrespondant(const std::string& IdCor) {
  return CorrespondantOuId(FIKELDossier->getcorrespondant(IdCor), "-1");
}

TypeCorrespondant TLiaisonDossierBase::RecupererCorrespondantRelation(const std::string& IdCor) {
  return CorrespondantOuId(FIKELDossier->getcorrespondantRelation(IdCor), "-1");
}

TypeCorrespondant TLiaisonDossierBase::RecupererCorrespondantCivilite(const std::string& Nom,
                                                                      const std::string& Prenom,
                                                                      const std::string& NomMarital,
                                                                      const std::string& DateNaiss) {
  return CorrespondantOuId(FIKELDossier->getcorrespondantCivilite(Nom, Prenom, DateNaiss, NomMarital), "0");
}

int32_t TLiaisonDossierBase::RecupererNbAssoCorr() { return FIKELDossier->getNbRelCorrespondant(); }
int32_t TLiaisonDossierBase::RecupererNbAssoDoss() { return FIKELDossier->getNbRelDossier(); }

TKELRelationCorrespondant TLiaisonDossierBase::RecupererKELRelationCorrespondant(int32_t Position) {
  TKELRelationCorrespondant r;
  const std::shared_ptr<KQ::KELRelationCorrespondant> rel = FIKELDossier->getRelCorrespondant(Position);
  if (rel) {
    r.ID = rel->CorId;
    r.NbParts = rel->NbParts;
  }
  return r;
}

TKELRelationDossier TLiaisonDossierBase::RecupererKELRelationDossier(int32_t Position) {
  TKELRelationDossier r;
  const std::shared_ptr<KQ::KELRelationDossier> rel = FIKELDossier->getRelDossier(Position);
  if (rel) {
    r.ID = rel->AdrId;
    r.NbParts = rel->NbParts;
  }
  return r;
}

std::shared_ptr<KQ::Dossier> TLiaisonDossierBase::RecupererDossierRelation(const std::string& AdrCode) {
  return FIKELDossier->getdossierRelation(AdrCode);
}

std::string TLiaisonDossierBase::RecupererLibPays(const std::string& codePays) {
  return FIKELDossier->GetLibPays(codePays);
}
std::string TLiaisonDossierBase::RecupererLibPays2(const std::string& codePaysSur2Carac) {
  return FIKELDossier->GetLibPays2(codePaysSur2Carac);
}
std::string TLiaisonDossierBase::RecupererCodePays2(const std::string& codePaysSur2Carac) {
  return FIKELDossier->GetCodePays2(codePaysSur2Carac);
}

TKELExercice TLiaisonDossierBase::RecupererExerciceParCode(const std::string& ExoCode) {
  TKELExercice r;
  try {
    const std::shared_ptr<KQ::Exercice> e = FIKELDossier->RecupererExerciceParCode(ExoCode);
    if (e) {
      r.DateDebut = e->DateDebut;
      r.DateFin = e->DateFin;
    }
  } catch (const std::exception&) {
    r.DateDebut.clear();
    r.DateFin.clear();
  }
  return r;
}

std::unique_ptr<TStringList> TLiaisonDossierBase::RecupererExoCodeDossierParDate(const std::string& Date) {
  auto r = std::make_unique<TStringList>();
  const std::shared_ptr<KQ::StringArray> codes = FIKELDossier->RecupererExoCodeDossier(Date);
  if (codes) *r = *codes;
  return r;
}

void TLiaisonDossierBase::LibererTypeIDossier(TypeIDossier& r) { TIConnexionBase::LibererTypeIDossier(r); }

TDossierClientBase::TDossierClientBase() {
  FIKELDossierClient = KQ::FabriqueComposantQuib()->CreerKELDossierClient();
  if (!FIKELDossierClient) ComposantAbsent("TDossierClientBase", "KELDossierClient");
}

TDossierClientBase::~TDossierClientBase() = default;

std::string TDossierClientBase::MessageErreur() const {
  return FIKELDossierClient ? FIKELDossierClient->errmsg() : std::string();
}
std::string TDossierClientBase::MessageErreurComplet() const {
  return FIKELDossierClient ? FIKELDossierClient->errmsgcomplet() : std::string();
}
bool TDossierClientBase::AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) {
  return FIKELDossierClient && FIKELDossierClient->setLog(Fichier, Reinitialiser);
}
bool TDossierClientBase::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                   const std::string& Adresse, const std::string& NomBase) {
  return FIKELDossierClient->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
}
bool TDossierClientBase::CreerModificationDossier(const std::shared_ptr<KQ::Dossier>& Dossier) {
  return FIKELDossierClient->creatModifDossier(Dossier);
}

}  // namespace kel
