// The payroll links: dossier selection, the payroll database, DSN moves, parameters and models.
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace KQ = KELQuibClientCOM;

namespace {
std::string VraiFaux(bool Valeur) { return Valeur ? "Vrai" : "Faux"; }
// The code in double quotes, inner double quotes doubled.
std::string EntreGuillemets(const std::string& Texte) {
  std::string r = "\"";
  for (char c : Texte) {
    // Doubling keeps an inner quote distinct from the closing one in the trace: a"b is written
    // "a""b", and an empty text gives just the two outer quotes.
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}
}  // namespace

// Gathers the four connection values from the getters and hands them to the four-argument
// overload. The product classes below implement that overload, and it is there that FEstConnecte
// is set.
bool TQuibClientBasePaie::Connecter() {
  return Connecter(ObtenirUtilisateur(), ObtenirMotDePasse(), ObtenirServeur(), ObtenirBase());
}

// Makes a dossier current for the calls that follow, connecting first if needed. When the
// connection fails, the remembered code is left as it was. The sending itself is done by
// EnvoyerCodeDossier, which each payroll product implements on its own component.
bool TQuibClientBasePaie::SelectionnerDossier(const std::string& PCodeAdresse, bool Optimise) {
  if (!FEstConnecte && !Connecter()) return false;
  // After "A12" has been accepted, asking for "A12" again with Optimise returns at once, while
  // Optimise false sends it once more. An empty remembered code means that no dossier is selected,
  // so it does not satisfy the shortcut even if the requested code is empty too.
  if (!FCodeAdresse.empty() && FCodeAdresse == PCodeAdresse && Optimise) return true;
  FCodeAdresse = PCodeAdresse;
  const bool r = EnvoyerCodeDossier(FCodeAdresse);
  // The line is built straight after the send, so the error texts in it belong to that call. Both
  // outcomes use it: a success is only traced, a refusal is reported.
  const std::string ligne = std::string(PrefixeTrace()) + ".SetCodeDossier(" + EntreGuillemets(PCodeAdresse) + ") = " +
                            VraiFaux(r) + " (" + MessageErreur() + "/" + MessageErreurComplet() + ")";
  if (r) {
    KELLog::Ecrire("SelectionnerDossier", ligne);
  } else {
    // Forgetting the refused code makes the next optimised call send it again instead of taking it
    // for the current dossier.
    FCodeAdresse.clear();
    KELLog::Signaler(ligne);
  }
  return r;
}

// ---- Current payroll product -------------------------------------------------------------------------------

TQuibClientBaseKELPaie::TQuibClientBaseKELPaie() {
  // The methods of this class use the component pointer without testing it, so they rely on the
  // constructor having obtained it.
  FIQuibKELPaie = KQ::FabriqueComposantQuib()->CreerQuibKELPaie();
  if (!FIQuibKELPaie) ComposantAbsent("TQuibClientBaseKELPaie", "QuibKELPaie");
}

// Deconnecter does nothing on a link that is not connected, and it catches standard exceptions.
// That matters here, since an exception leaving a destructor ends the process.
TQuibClientBaseKELPaie::~TQuibClientBaseKELPaie() { Deconnecter(); }

std::string TQuibClientBaseKELPaie::MessageErreur() const { return FIQuibKELPaie->ErrMsg(); }
std::string TQuibClientBaseKELPaie::MessageErreurComplet() const { return FIQuibKELPaie->ErrMsgComplet(); }

bool TQuibClientBaseKELPaie::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                       const std::string& Adresse, const std::string& NomBase) {
  // The component takes address and base before user and password, the reverse of this method's
  // own order. The arguments are strings, so the compiler would not notice a swap. Success is then
  // read from EstConnecte.
  FIQuibKELPaie->Connecter(Adresse, NomBase, Utilisateur, MotDePasse, "");
  FEstConnecte = FIQuibKELPaie->EstConnecte();
  return FEstConnecte;
}

void TQuibClientBaseKELPaie::Deconnecter() {
  if (!FEstConnecte) return;
  // Cleared before the component is called, so a failure below still leaves the link marked as
  // disconnected and a second call, for instance from the destructor, returns immediately.
  FEstConnecte = false;
  try {
    FIQuibKELPaie->Deconnecter();
    FIQuibKELPaie->SupprimerConnexionsEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TQuibClientBaseKELPaie.Deconnecter", e.what());
  }
}

bool TQuibClientBaseKELPaie::EnvoyerCodeDossier(const std::string& Code) { return FIQuibKELPaie->SetCodeDossier(Code); }

bool TQuibClientBaseKELPaie::CreerOuMajBasePaie(const std::string& PCodeAdresse, const std::string& PeriodeSurCreation) {
  // Passing true reuses the dossier already selected. When the selection fails, the payroll
  // database is not touched and false is returned, the reason having been logged by
  // SelectionnerDossier if the code was refused.
  if (!SelectionnerDossier(PCodeAdresse, true)) return false;
  const bool r = FIQuibKELPaie->CreeMajBaseKELPaie(PeriodeSurCreation);
  KELLog::Ecrire("CreerOuMajBasePaie", "FIQuibKELPaie.CreerOuMajBasePaie(" + EntreGuillemets(PCodeAdresse) + ") = " +
                                           VraiFaux(r) + " (" + FIQuibKELPaie->ErrMsg() + "/" +
                                           FIQuibKELPaie->ErrMsgComplet() + ")");
  return r;
}

void TQuibClientBaseKELPaie::DeplacerFichierDsnDansDepot(const std::string& DsnId) {
  FIQuibKELPaie->DeplacerFichierDsnDansDepot(DsnId);
}
void TQuibClientBaseKELPaie::DeplacerFichierDsnDansHistoDepot(const std::string& DsnId) {
  FIQuibKELPaie->DeplacerFichierDsnDansHistoDepot(DsnId);
}
std::string TQuibClientBaseKELPaie::RecupererFichierStructDalBasePaie(const std::string& Repertoire,
                                                                      const std::string& NomFichier) {
  return FIQuibKELPaie->RecupererFichierStructDalBasePaie(Repertoire, NomFichier);
}

// Common path of the three Arbogedid requests: check the state, run the request given as Demander,
// judge it, log it. Unlike the model methods further down, it does not connect by itself; a link
// that is not connected or has no dossier gets a report line and false.
bool TQuibClientBaseKELPaie::RecupererArboged(std::string& Arbogedid, const char* Membre,
                                              const std::function<std::string()>& Demander) {
  Arbogedid.clear();
  if (!FEstConnecte) {
    KELLog::Signaler("La classe TKELPaieQuibClientBase doit être connectée pour pouvoir être utilisée");
    return false;
  }
  if (Trim(FCodeAdresse).empty()) {
    KELLog::Signaler("La classe TKELPaieQuibClientBase doit être rattachée à un code dossier pour pouvoir être utilisée");
    return false;
  }
  Arbogedid = Demander();
  // Success is judged by the component's error text, not by the identifier: an empty identifier
  // without an error is a success, and after an error Arbogedid keeps whatever the component
  // returned.
  const bool r = FIQuibKELPaie->ErrMsg().empty();
  const std::string ligne = std::string("FIQuibKELPaie.") + Membre + "(" + Arbogedid + ") : " + FIQuibKELPaie->ErrMsg() +
                            "/" + FIQuibKELPaie->ErrMsgComplet();
  if (r)
    KELLog::Ecrire("RecupererArboged", ligne);
  else
    KELLog::Signaler(ligne);
  return r;
}

bool TQuibClientBaseKELPaie::RecupererArbogedidCRMs(std::string& Arbogedid) {
  // The name given as text only serves the log line; the lambda makes the actual call. It runs
  // before RecupererArboged returns, so capturing this raises no lifetime question.
  return RecupererArboged(Arbogedid, "RecupererArbogedidRetoursCRMs",
                          [this] { return FIQuibKELPaie->RecupererArbogedidRetoursCRMs(); });
}
bool TQuibClientBaseKELPaie::RecupererArbogedIdDSNADeposer(std::string& Arbogedid) {
  return RecupererArboged(Arbogedid, "RecupererArbogedIdDSNADeposer",
                          [this] { return FIQuibKELPaie->RecupererArbogedIdDSNADeposer(); });
}
bool TQuibClientBaseKELPaie::RecupererArbogedIdDSNHistoDepot(std::string& Arbogedid) {
  return RecupererArboged(Arbogedid, "RecupererArbogedIdDSNHistoDepot",
                          [this] { return FIQuibKELPaie->RecupererArbogedIdDSNHistoDepot(); });
}

// Connects at most once, on first need. The qualified name selects the overload without arguments,
// which fetches the user, password, server and base itself.
bool TQuibClientBaseKELPaie::ConnecteOuConnecter() { return FEstConnecte || TQuibClientBasePaie::Connecter(); }

// Null has two causes, a failed connection or a component that returned nothing. Only the second
// writes a line here, with the component's error texts.
std::shared_ptr<KQ::KELPaieParametres> TQuibClientBaseKELPaie::RecupererParametres(const std::string& codeCabinet) {
  if (!ConnecteOuConnecter()) return nullptr;
  std::shared_ptr<KQ::KELPaieParametres> p = FIQuibKELPaie->RecupererParametres(codeCabinet);
  const std::string ligne = std::string("FIQuibKELPaie.RecupererParametres() = ") + (p ? "Params" : "<vide>") + " (" +
                            FIQuibKELPaie->ErrMsg() + "/" + FIQuibKELPaie->ErrMsgComplet() + ")";
  if (p)
    KELLog::Ecrire("RecupererParametres", ligne);
  else
    KELLog::Signaler(ligne);
  return p;
}

namespace {
TKELDocument DocumentDe(const std::shared_ptr<KQ::KELDocument>& d) {
  TKELDocument r;
  // The conversion works on a raw pointer; d keeps the document alive until the copy in r is
  // finished.
  ConvertirDocument(d.get(), r);
  return r;
}
}  // namespace

TKELDocument TQuibClientBaseKELPaie::RecupererModeleCabinet(const std::string& AdrIdDossierLieCabinet,
                                                            const std::string& IdentifiantModele) {
  if (!ConnecteOuConnecter()) return {};
  // The last argument tells the component the level of the model: "CABINET" for the firm's models,
  // "DOSSIER" for both the contract and the dossier ones. Reading and saving must use the same
  // word for the same kind of model.
  return DocumentDe(FIQuibKELPaie->RecupererModeleCabinet(AdrIdDossierLieCabinet, IdentifiantModele, "CABINET"));
}
TKELDocument TQuibClientBaseKELPaie::RecupererModeleContrat(const std::string& IdentifiantModele,
                                                            const std::string& idContrat) {
  if (!ConnecteOuConnecter()) return {};
  return DocumentDe(FIQuibKELPaie->RecupererModeleContrat(IdentifiantModele, idContrat, "DOSSIER"));
}
TKELDocument TQuibClientBaseKELPaie::RecupererModeleDossier(const std::string& IdentifiantModele) {
  if (!ConnecteOuConnecter()) return {};
  return DocumentDe(FIQuibKELPaie->RecupererModeleDossier(IdentifiantModele, "DOSSIER"));
}
void TQuibClientBaseKELPaie::SauverModeleCabinet(const std::string& AdrIdDossierLieCabinet,
                                                 const std::string& IdentifiantModele, const std::string& Fichier) {
  if (ConnecteOuConnecter())
    FIQuibKELPaie->SauverModeleCabinet(AdrIdDossierLieCabinet, IdentifiantModele, Fichier, "CABINET");
}
void TQuibClientBaseKELPaie::SauverModeleContrat(const std::string& IdentifiantModele, const std::string& Fichier,
                                                 const std::string& IdContrat) {
  // The file comes between the model and the contract here, whereas RecupererModeleContrat takes
  // the contract directly after the model. Both are strings, so an inverted call would compile.
  if (ConnecteOuConnecter()) FIQuibKELPaie->SauverModeleContrat(IdentifiantModele, Fichier, IdContrat, "DOSSIER");
}
void TQuibClientBaseKELPaie::SauverModeleDossier(const std::string& IdentifiantModele, const std::string& Fichier) {
  if (ConnecteOuConnecter()) FIQuibKELPaie->SauverModeleDossier(IdentifiantModele, Fichier, "DOSSIER");
}

std::unique_ptr<TStringList> TQuibClientBaseKELPaie::GetDocumentsCritereCTTKELPAIE(
    const std::shared_ptr<KQ::KELFiltreCritere>& FiltreCritere) {
  // The list exists before any test, so the caller gets an object even when the connection fails
  // or the component returns null; it is simply empty then. The identifiers are copied, leaving
  // the component's array independent of the result.
  auto r = std::make_unique<TStringList>();
  if (!ConnecteOuConnecter()) return r;
  const std::shared_ptr<KQ::StringArray> ids = FIQuibKELPaie->GetDocumentsCritereCTTKELPAIE(FiltreCritere);
  if (ids) *r = *ids;
  return r;
}

std::unique_ptr<TStringList> TQuibClientBaseKELPaie::GetDocumentDaaIdAvecCritereCTTKELPAIE(
    const std::shared_ptr<KQ::KELFiltreCritere>& FiltreCritere, const std::string& IdContrat) {
  auto r = std::make_unique<TStringList>();
  if (!ConnecteOuConnecter()) return r;
  const std::shared_ptr<KQ::StringArray> ids =
      FIQuibKELPaie->GetDocumentDaaIdAvecCritereCTTKELPAIE(FiltreCritere, IdContrat);
  if (ids) *r = *ids;
  return r;
}

std::string TQuibClientBaseKELPaie::TelechargerDocumentsEtabOppus(const std::string& idEtab,
                                                                  const std::string& planClass) {
  // Goes straight to the component without ConnecteOuConnecter, so this call does not open a
  // connection; the same holds for ValiderTokenAsync.
  return FIQuibKELPaie->TelechargerDocumentsEtabOppus(idEtab, planClass);
}
bool TQuibClientBaseKELPaie::ValiderTokenAsync(const std::string& token) {
  return FIQuibKELPaie->ValiderTokenAsync(token);
}

// ---- Former web payroll product ----------------------------------------------------------------------------

TQuibClientBaseAncienISolda::TQuibClientBaseAncienISolda() {
  FIKELPaie = KQ::FabriqueComposantQuib()->CreerKELPaie();
  if (!FIKELPaie) ComposantAbsent("TQuibClientBaseAncienISolda", "KELPaie");
}

TQuibClientBaseAncienISolda::~TQuibClientBaseAncienISolda() { Deconnecter(); }

std::string TQuibClientBaseAncienISolda::MessageErreur() const { return FIKELPaie->errmsg(); }
std::string TQuibClientBaseAncienISolda::MessageErreurComplet() const { return FIKELPaie->errmsgcomplet(); }
bool TQuibClientBaseAncienISolda::AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) {
  return FIKELPaie->setLog(Fichier, Reinitialiser);
}

bool TQuibClientBaseAncienISolda::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                            const std::string& Adresse, const std::string& NomBase) {
  // This component takes the four values in the method's own order and returns the outcome
  // directly, unlike the current product, which has to be asked afterwards.
  FEstConnecte = FIKELPaie->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
  return FEstConnecte;
}

void TQuibClientBaseAncienISolda::Deconnecter() {
  if (!FEstConnecte) return;
  // As for the current product, the flag falls first, so the link counts as disconnected even if
  // the component throws.
  FEstConnecte = false;
  try {
    FIKELPaie->Deconnect();
    FIKELPaie->SupprimerConnexionsEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TQuibClientBaseAncienISolda.Deconnecter", e.what());
  }
}

bool TQuibClientBaseAncienISolda::EnvoyerCodeDossier(const std::string& Code) { return FIKELPaie->SetCodeDossier(Code); }

bool TQuibClientBaseAncienISolda::EstUtilisateurWeb(const std::string& CodeSal, const std::string& PCodeAdresse) {
  // False can therefore mean that the dossier could not be selected as well as that the employee
  // is not a web user. Only in the second case is the isWebUser line traced.
  if (!SelectionnerDossier(PCodeAdresse, true)) return false;
  const bool r = FIKELPaie->isWebUser(CodeSal);
  KELLog::Ecrire("EstUtilisateurWeb", "FIKELPaie.isWebUser(\"" + CodeSal + "\") = " + VraiFaux(r) + " (" +
                                          FIKELPaie->errmsg() + "/" + FIKELPaie->errmsgcomplet() + ")");
  return r;
}

}  // namespace kel
