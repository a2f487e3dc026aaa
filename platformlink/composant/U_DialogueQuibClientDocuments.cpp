// The deposit-basket and document-store links.
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace KQ = KELQuibClientCOM;

namespace {

// A component's numeric answer: the number, or -1 when the text is not one.
int32_t EntierOuMoinsUn(const std::string& Texte) {
  int32_t n = 0;
  return TryStrToInt(Trim(Texte), n) ? n : -1;
}

TypeIVarko TypeDe(const KQ::KELTypeiVarko* Type) {
  TypeIVarko t;
  if (Type == nullptr) return t;
  t.Id = EntierOuMoinsUn(Type->id);
  t.Libelle = Type->libelle;
  t.Famille = Type->famille;
  return t;
}

}  // namespace

// ---- Deposit basket ----------------------------------------------------------------------------------------

TIVarkoQuibBase::TIVarkoQuibBase(TSansComposant) {
  FIVarkoFactureAchat.Libelle = "Tous";
  FIVarkoFactureVente.Libelle = "Tous";
}

TIVarkoQuibBase::TIVarkoQuibBase() : TIVarkoQuibBase(TSansComposant{}) { CreerDepot(); }

void TIVarkoQuibBase::CreerDepot() {
  FDepot = KQ::FabriqueComposantQuib()->CreerKELiVarko();
  if (!FDepot) ComposantAbsent("TIVarkoQuibBase", "KELiVarko");
}

TIVarkoQuibBase::~TIVarkoQuibBase() {
  if (!FDepot) return;
  try {
    FDepot->Deconnect();
    FDepot->SupprimerConnexionsEnAttente();
    FDepot->SupprimerConnexionQuibEnAttente();
    FDepot->SupprimerConnexionSystemeEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TIVarkoQuibBase.Destroy", e.what());
  }
}

std::string TIVarkoQuibBase::MessageErreur() const { return FDepot ? FDepot->errmsg() : std::string(); }
std::string TIVarkoQuibBase::MessageErreurComplet() const { return FDepot ? FDepot->errmsgcomplet() : std::string(); }
bool TIVarkoQuibBase::AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) {
  return FDepot && FDepot->setLog(Fichier, Reinitialiser);
}

bool TIVarkoQuibBase::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                const std::string& Adresse, const std::string& NomBase) {
  return FDepot && FDepot->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
}
bool TIVarkoQuibBase::ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse,
                                       const std::string& Adresse, const std::string& NomBase) {
  return FDepot && FDepot->ConnectService(Utilisateur, MotDePasse, Adresse, NomBase);
}
bool TIVarkoQuibBase::DefinirCodeDossier(const std::string& CodeDossier, const std::string& Siret) {
  if (!FDepot) return false;
  return !CodeDossier.empty() ? FDepot->SetCodeDossier(CodeDossier) : FDepot->SetCodeDossierFromSiret(Siret);
}
bool TIVarkoQuibBase::ActiverLogs(const std::string& CheminFichier) { return AffecterFichierTraces(CheminFichier, true); }

TArrayOfKelTypeIVarko TIVarkoQuibBase::Types(TypeFacture TFact) {
  TArrayOfKelTypeIVarko r;
  const std::shared_ptr<KQ::StringArray> ids = TFact == tfAchat   ? FDepot->getIDTypesFacturesAchats()
                                               : TFact == tfVente ? FDepot->getIDTypesFacturesVentes()
                                                                               : FDepot->getIDTypes();
  if (!ids) return r;
  for (const std::string& id : *ids) {
    const std::shared_ptr<KQ::KELTypeiVarko> type = FDepot->getType(id);
    TypeIVarko t = TypeDe(type.get());
    t.Id = EntierOuMoinsUn(id);
    r.push_back(t);
  }
  return r;
}

void TIVarkoQuibBase::RenseignerType() {
  const TArrayOfKelTypeIVarko ventes = Types(tfVente);
  if (!ventes.empty()) FIVarkoFactureVente = ventes.front();
  const TArrayOfKelTypeIVarko achats = Types(tfAchat);
  if (!achats.empty()) FIVarkoFactureAchat = achats.front();
}

int32_t TIVarkoQuibBase::RecupereFamilleType(const std::string& IdType) {
  try {
    return FDepot->getFamille(IdType);
  } catch (const std::exception&) {
    return -1;
  }
}

bool TIVarkoQuibBase::DeposerDocument(const std::string& NomFichier, const std::string& TypeDepot) {
  return FDepot->stockDocument(NomFichier, FDepot->getType(TypeDepot));
}

bool TIVarkoQuibBase::DeposerDocumentDecoupe(const std::string& Nom, const std::string& TypeDepot,
                                             const std::string& Directory) {
  try {
    return FDepot->StockDocumentDecoupeOK({Nom}, FDepot->getType(TypeDepot), Directory);
  } catch (const std::exception&) {
    return false;
  }
}

int64_t TIVarkoQuibBase::DeposerDocumentDansiVarko(const std::string& CheminFichier, const std::string& TypeDepot) {
  return FDepot->stockDocumentIVarko(CheminFichier, FDepot->getType(TypeDepot));
}

bool TIVarkoQuibBase::DeposerDocumentDansiVarkoAvecOCR(const std::shared_ptr<KQ::KELInfoDociVarko>& InfoDocIVarko,
                                                       const std::string& Fichier, const std::string& DocID,
                                                       const std::string& RepertoireOCR) {
  try {
    return FDepot->AnnulerTransfert(InfoDocIVarko, Fichier, DocID, RepertoireOCR);
  } catch (const std::exception&) {
    return false;
  }
}

bool TIVarkoQuibBase::ModifierInfo(int64_t DocID, const std::function<void(KQ::KELInfoDociVarko&)>& Modifier) {
  try {
    const std::shared_ptr<KQ::KELInfoDociVarko> info = FDepot->getInfoDocument(std::to_string(DocID));
    if (!info) return false;
    Modifier(*info);
    return FDepot->sauvegardeDocument(info);
  } catch (const std::exception&) {
    return false;
  }
}

bool TIVarkoQuibBase::IndiquerDecoupageDocument(int64_t DocID) {
  return ModifierInfo(DocID, [](KQ::KELInfoDociVarko& i) { i.decoupe = 2; });
}
bool TIVarkoQuibBase::ModifierStatutNIVO(int64_t DocID, int32_t Statut) {
  return ModifierInfo(DocID, [&](KQ::KELInfoDociVarko& i) { i.pdociNivo = Statut; });
}
bool TIVarkoQuibBase::AjouterCodeErreurNIVO(int64_t DocID, int32_t CodeErreur) {
  return ModifierInfo(DocID, [&](KQ::KELInfoDociVarko& i) { i.codeErreurNivo = CodeErreur; });
}
bool TIVarkoQuibBase::ModifierTypeDocument(int64_t DocID, const std::string& IdType) {
  return ModifierInfo(DocID, [&](KQ::KELInfoDociVarko& i) { i.typeNET = FDepot->getType(IdType); });
}
bool TIVarkoQuibBase::ModifierCommentaireDocument(int64_t DocID, const std::string& commentaire) {
  return ModifierInfo(DocID, [&](KQ::KELInfoDociVarko& i) { i.commentaire = commentaire; });
}
bool TIVarkoQuibBase::ModifierNomDocument(int64_t DocID, const std::string& NouveauNom) {
  return ModifierInfo(DocID, [&](KQ::KELInfoDociVarko& i) { i.nomFichier = NouveauNom; });
}

bool TIVarkoQuibBase::ReserverDocument(int64_t DocID) { return FDepot->reserveDocument(std::to_string(DocID)); }
bool TIVarkoQuibBase::LibererDocument(int64_t DocID) { return FDepot->libereDocument(std::to_string(DocID)); }
bool TIVarkoQuibBase::SupprimerDocument(int64_t DocID) { return FDepot->supprimeDocument(std::to_string(DocID)); }

std::string TIVarkoQuibBase::ExtraireDocument(int64_t DocID, const std::string& cheminDocument) {
  const std::string chemin = FDepot->getDocument(std::to_string(DocID), cheminDocument);
  if (chemin.empty())
    KELLog::Ecrire("ExtraireDocument", "Erreur de récupération du fichier IVarko n°" + std::to_string(DocID) + " : " +
                                           FDepot->errmsgcomplet());
  return chemin;
}

std::string TIVarkoQuibBase::RecupererOCRDocument(int64_t DocID, const std::string& CheminDocument) {
  return FDepot->getOCRDocument(std::to_string(DocID), CheminDocument);
}

std::shared_ptr<KQ::KELInfoDociVarko> TIVarkoQuibBase::RecupererInfoDocument(int64_t DocID) {
  return FDepot->getInfoDocument(std::to_string(DocID));
}

namespace {
TypeInfoDociVarko InfoDe(const KQ::KELInfoDociVarko& i) {
  TypeInfoDociVarko r;
  r.ID = i.id;
  r.NomFichier = i.nomFichier;
  r.Reserve = i.reserve;
  r.TypeIVarko = TypeDe(i.typeNET.get());
  r.PrisEnCompte = i.prisEnCompte;
  r.PrisEnComptePar = i.prisEnComptePar ? i.prisEnComptePar->Code : std::string();
  r.Decouper = i.decoupe;
  r.Commentaire = i.commentaire;
  r.FacturX = i.facturX;
  r.StatutNivo = i.pdociNivo;
  r.EtatOCR = i.etatOCR;
  r.PicId = i.picId;
  r.StatutErreurKEL = i.statutErreurKEL;
  r.StatutErreurPIC = i.statutErreurPIC;
  r.DateMiseADisposition = i.dateMiseADisposition;
  return r;
}
}  // namespace

TypeInfoDociVarko TIVarkoQuibBase::RecupererInfosDocument(int64_t DocID) {
  try {
    const std::shared_ptr<KQ::KELInfoDociVarko> info = FDepot->getInfoDocument(std::to_string(DocID));
    if (!info) throw EKELException("TIVarkoQuibBase.RecupererInfosDocument", "Document absent du panier");
    TypeInfoDociVarko r = InfoDe(*info);
    r.NumID = static_cast<int32_t>(DocID);
    return r;
  } catch (const std::exception&) {
    // The answer for a document the basket does not give: no type, no family, flagged Factur-X.
    TypeInfoDociVarko r;
    r.NumID = static_cast<int32_t>(DocID);
    r.TypeIVarko.Id = -1;
    r.TypeIVarko.Famille = -1;
    r.FacturX = true;
    return r;
  }
}

namespace {
TArrayOfInfoDociVarko InfosDesIds(KQ::KELiVarko& Depot, const KQ::StringArray& Ids) {
  TArrayOfInfoDociVarko r;
  for (const std::string& id : Ids) {
    const std::shared_ptr<KQ::KELInfoDociVarko> info = Depot.getInfoDocument(id);
    if (!info) continue;
    TypeInfoDociVarko e = InfoDe(*info);
    e.ErreurNivo = info->codeErreurNivo;
    e.ErreurNivoLib = info->libelleErreur;
    e.NumID = EntierOuMoinsUn(id);
    r.push_back(e);
  }
  return r;
}
}  // namespace

TArrayOfInfoDociVarko TIVarkoQuibBase::RecupererInfosDocuments(const std::shared_ptr<KQ::KELFiltreDociVarko>& Filtre) {
  const std::shared_ptr<KQ::StringArray> ids = FDepot->getIDInfoDocuments(Filtre);
  return ids ? InfosDesIds(*FDepot, *ids) : TArrayOfInfoDociVarko();
}

TArrayOfInfoDociVarko TIVarkoQuibBase::RecupererDocuments(int32_t IdId, bool DocumentReserve,
                                                          bool DocumentPrisEncompte) {
  KELLog::Ecrire("RecupererDocuments", "GetDocuments: " + std::to_string(IdId));
  auto filtre = std::make_shared<KQ::KELFiltreDociVarko>();
  for (const TypeIVarko& t : Types(tfTous)) {
    if (t.Id != IdId) continue;
    filtre->typeNET = FDepot->getType(std::to_string(IdId));
    break;
  }
  filtre->reserve = DocumentReserve;
  filtre->prisEnCompte = DocumentPrisEncompte;
  return RecupererInfosDocuments(filtre);
}

TArrayOfInfoDociVarko TIVarkoQuibBase::RecupererDocumentsAvecFamille(const std::vector<int32_t>& Familles,
                                                                     bool Reserver, bool DocumentPrisEnCompte) {
  KELLog::Ecrire("RecupererDocumentsAvecFamille", "RecupererDocumentsAvecFamille]");
  const std::shared_ptr<KQ::StringArray> ids =
      FDepot->getIDInfoDocumentsAvecFamille(Familles, Reserver, DocumentPrisEnCompte);
  if (!ids) {
    const char* const message = "Echec récuperation getIDInfoDocumentsAvecFamille via crosstalk";
    KELLog::Ecrire("RecupererDocumentsAvecFamille", message);
    throw Exception(message);
  }
  return InfosDesIds(*FDepot, *ids);
}

std::string TIVarkoQuibBase::DecouperPdfEn2(int64_t aDocID, int32_t aNumeroPage, const std::string& aFichierSource,
                                            const std::string& aPassword) {
  return FDepot->DecouperPdfEn2(RecupererInfoDocument(aDocID), aNumeroPage, aFichierSource, aPassword);
}
std::string TIVarkoQuibBase::DecouperEtRemplacerDocumentAvecROXA(int64_t aDocID) {
  return FDepot->DecouperEtRemplacerDocumentAvecROXA(RecupererInfoDocument(aDocID));
}
int32_t TIVarkoQuibBase::DecouperPdfAvecIA(int64_t aDocID) {
  return FDepot->DecouperPdfAvecIA(RecupererInfoDocument(aDocID));
}
bool TIVarkoQuibBase::SupprimerPageDocument(int64_t aDoc, int32_t aNumeroPage, const std::string& aFichier,
                                            const std::string& aRepRoxa) {
  return FDepot->SupprimerPageDocument(RecupererInfoDocument(aDoc), aNumeroPage, aFichier, aRepRoxa);
}
bool TIVarkoQuibBase::MiseAJourStatutCodeKEL(const std::string& aDocPDPId, int32_t aCodeErreur, int64_t DocId) {
  return FDepot->MiseAJourStatutCodeKEL(aDocPDPId, aCodeErreur, RecupererInfoDocument(DocId));
}
bool TIVarkoQuibBase::SupprimerDocumentPanierePDP(const std::string& DocPDPID, int64_t DocId) {
  return FDepot->SupprimerDocumentPanierePDP(DocPDPID, RecupererInfoDocument(DocId));
}
std::string TIVarkoQuibBase::ConcatenerDocuments(const std::vector<int32_t>& DocumentsId,
                                                 const std::string& RepertoireTemp) {
  return FDepot->ConcatenerDocuments(DocumentsId, RepertoireTemp);
}

int32_t TIVarkoQuibBase::TransfertDocumentEnGedBase(int64_t DocID, int32_t ArbogedID, double DateDoc,
                                                    const std::string& Nom, const std::string* CheminDocument) {
  if (!FDepot) return -1;
  const std::string reponse =
      FDepot->transfertDocumentEnGed(std::to_string(DocID), std::to_string(ArbogedID),
                                     CheminDocument ? *CheminDocument : std::string(),
                                     FormatDateTime("yyyymmdd", DateDoc), Nom);
  return EntierOuMoinsUn(reponse);
}

// ---- Document store ----------------------------------------------------------------------------------------

TRecupKELGedBase::TRecupKELGedBase() {
  FRecupKELGed = KQ::FabriqueComposantQuib()->CreerKELGed();
  if (!FRecupKELGed) ComposantAbsent("TRecupKELGedBase", "KELGed");
}

TRecupKELGedBase::~TRecupKELGedBase() {
  try {
    FRecupKELGed->Deconnect();
    FRecupKELGed->SupprimerConnexionsEnAttente();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TRecupKELGedBase.Destroy", e.what());
  }
}

std::string TRecupKELGedBase::MessageErreur() const { return FRecupKELGed->errmsg(); }
std::string TRecupKELGedBase::MessageErreurComplet() const { return FRecupKELGed->errmsgcomplet(); }
bool TRecupKELGedBase::AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) {
  return FRecupKELGed->setLog(Fichier, Reinitialiser);
}
bool TRecupKELGedBase::Connecter(const std::string& Utilisateur, const std::string& MotDePasse,
                                 const std::string& Adresse, const std::string& NomBase) {
  return FRecupKELGed->Connect(Utilisateur, MotDePasse, Adresse, NomBase);
}
bool TRecupKELGedBase::ConnecterService(const std::string& Utilisateur, const std::string& MotDePasse,
                                        const std::string& Adresse, const std::string& NomBase) {
  return FRecupKELGed->ConnectService(Utilisateur, MotDePasse, Adresse, NomBase);
}
bool TRecupKELGedBase::ActiverLogs(const std::string& CheminFichier) { return AffecterFichierTraces(CheminFichier, false); }
bool TRecupKELGedBase::DefinirCodeDossier(const std::string& CodeDossier) {
  return FRecupKELGed->SetCodeDossier(CodeDossier);
}
std::string TRecupKELGedBase::RecupererAnneeExercice(const std::string& DateExercice) {
  return FRecupKELGed->getCodeExerciceFromDate(DateExercice);
}
std::string TRecupKELGedBase::CreerExercice(const std::string& DateFinExercice, const std::string& DateDebExercice) {
  return FRecupKELGed->creerExercice(DateFinExercice, DateDebExercice);
}

std::shared_ptr<KQ::KELDocumentStockage> TRecupKELGedBase::PreparerDocumentStockage(
    const std::string& CheminFichier, const std::string& ArbogedId, const std::string& DocNom,
    const std::string& Origine, const std::string& ExoCode, const std::string& Criteres, int32_t Signature,
    double DateDocument) {
  auto d = std::make_shared<KQ::KELDocumentStockage>();
  d->Fichier = CheminFichier;
  d->ArbogedId = ArbogedId;
  d->DocNom = DocNom;
  d->Origine = Origine;
  d->ExoCode = ExoCode;
  d->iTypeSignature = Signature;
  if (DateDocument != 0) d->ajouteDateHeureCreation(FormatDateTime("yyyymmddhhnn", DateDocument));
  std::string reste = Criteres;
  while (!reste.empty()) {
    const std::string piece = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    if (piece.empty()) continue;
    const size_t egal = piece.find('=');
    const std::string code = Trim(piece.substr(0, egal));
    const std::string valeur = egal == std::string::npos ? std::string() : Trim(piece.substr(egal + 1));
    if (!code.empty()) d->ajouteCritere(code, valeur);
  }
  return d;
}

std::string TRecupKELGedBase::Deposer(const std::shared_ptr<KQ::KELDocumentStockage>& Document,
                                      const std::function<std::string()>& Envoyer) {
  const std::string reponse = Envoyer();
  // A non-numeric answer or node is the component's fault: it raises rather than passing for a filing.
  const int32_t id = reponse.empty() ? 0 : KELChaine::ConvertirEnEntier(reponse, true);
  const int32_t noeud = Document->ArbogedId.empty() ? 0 : KELChaine::ConvertirEnEntier(Document->ArbogedId, true);
  FDernierArboGedId = id == 0 ? 0 : noeud;
  return reponse;
}

std::string TRecupKELGedBase::AjouterDocumentAuto(const std::string& CheminFichier, const std::string& ArbogedId,
                                                  const std::string& DocNom, const std::string& Origine,
                                                  const std::string& ExoCode, const std::string& Criteres,
                                                  int32_t Signature, double DateDocument, bool /*Diffusable*/) {
  const auto d = PreparerDocumentStockage(CheminFichier, ArbogedId, DocNom, Origine, ExoCode, Criteres, Signature,
                                          DateDocument);
  return Deposer(d, [&] { return FRecupKELGed->ajouteDocumentAuto(d); });
}

std::string TRecupKELGedBase::AjouterDocumentCrypteAuto(const std::string& CheminFichier, const std::string& ArbogedId,
                                                        const std::string& DocNom, const std::string& Origine,
                                                        const std::string& ExoCode, const std::string& Criteres,
                                                        int32_t Signature, double DateDocument, bool /*Diffusable*/) {
  const auto d = PreparerDocumentStockage(CheminFichier, ArbogedId, DocNom, Origine, ExoCode, Criteres, Signature,
                                          DateDocument);
  return Deposer(d, [&] { return FRecupKELGed->ajouteDocumentCrypteAuto(d); });
}

std::string TRecupKELGedBase::AjouterDocumentSemiAuto(const std::string& CheminFichier, const std::string& ArbogedId,
                                                      const std::string& DocNom, const std::string& Origine,
                                                      const std::string& ExoCode, const std::string& Criteres,
                                                      int32_t Signature, double DateDocument, bool DansAutreDossier,
                                                      bool /*Diffusable*/) {
  const auto d = PreparerDocumentStockage(CheminFichier, ArbogedId, DocNom, Origine, ExoCode, Criteres, Signature,
                                          DateDocument);
  return Deposer(d, [&] { return FRecupKELGed->ajouteDocumentSemiAuto(d, DansAutreDossier); });
}

std::string TRecupKELGedBase::AjouterDocumentManuel(const std::string& CheminFichier, const std::string& ArbogedId,
                                                    const std::string& DocNom, const std::string& Origine,
                                                    const std::string& ExoCode, const std::string& Criteres,
                                                    int32_t Signature, double DateDocument, bool DansAutreDossier,
                                                    bool /*Diffusable*/) {
  const auto d = PreparerDocumentStockage(CheminFichier, ArbogedId, DocNom, Origine, ExoCode, Criteres, Signature,
                                          DateDocument);
  return Deposer(d, [&] { return FRecupKELGed->ajouteDocumentManuel(d, DansAutreDossier); });
}

std::string TRecupKELGedBase::TrouverDocument(int32_t DAA_ID) {
  const std::string chemin = FRecupKELGed->getDocument(std::to_string(DAA_ID));
  if (chemin.empty())
    KELLog::Ecrire("TrouverDocument", "Erreur de récupération du fichier GED n°" + std::to_string(DAA_ID) + " : " +
                                          FRecupKELGed->errmsgcomplet());
  return chemin;
}

std::string TRecupKELGedBase::RecupererDocumentCrypte(int32_t DAA_ID) {
  const std::string chemin = FRecupKELGed->getDocumentCrypte(std::to_string(DAA_ID));
  if (chemin.empty())
    KELLog::Ecrire("RecupererDocumentCrypte", "Erreur de récupération du fichier GED n°" + std::to_string(DAA_ID) +
                                                  " : " + FRecupKELGed->errmsgcomplet());
  return chemin;
}

TKELDocument TRecupKELGedBase::RecupererKELDocument(int32_t DAA_ID) {
  TKELDocument r;
  r.DaaId = std::to_string(DAA_ID);
  try {
    const std::shared_ptr<KQ::KELDocument> d = FRecupKELGed->getEnrDocument(std::to_string(DAA_ID));
    if (!d) throw EKELException("TRecupKELGedBase.RecupererKELDocument", "Document absent de la GED");
    r.DaaId = d->DaaId;
    r.ArbogedId = d->ArbogedId;
    r.DocNom = d->DocNom;
    r.Origine = d->Origine;
    r.ExoCode = d->ExoCode;
    r.Sujet = d->Sujet;
    r.Commentaire = d->Commentaire;
    r.MotsClefs = d->MotsClefs;
    r.NiveauArchive = d->NiveauArchive;
    r.Chiffre = d->Chiffre;
    r.Diffusable = d->Diffusable;
    r.ITypeSignature = d->ITypeSignature;
  } catch (const std::exception&) {
    const std::string daa = r.DaaId;
    r = TKELDocument();
    r.DaaId = daa;
  }
  return r;
}

std::shared_ptr<KQ::KELDocument> TRecupKELGedBase::RecupererInfoDocument(int32_t DAA_ID) {
  return FRecupKELGed->RecupererInfoDocument(std::to_string(DAA_ID));
}

TArrayOfKELCritere TRecupKELGedBase::RecupererCriteresDocument(int32_t DAA_ID) {
  TArrayOfKELCritere r;
  const std::shared_ptr<KQ::KELDocument> d = RecupererInfoDocument(DAA_ID);
  if (!d) return r;
  for (int32_t i = 0; i < d->NbCriteres(); ++i) {
    const std::shared_ptr<KQ::KELCritere> c = d->Critere(i);
    if (c) r.push_back(std::make_shared<KQ::KELCritere>(KQ::KELCritere{c->Code, c->Libelle, c->Valeur}));
  }
  return r;
}

bool TRecupKELGedBase::ModifierDocument(const std::shared_ptr<KQ::KELDocument>& Document) {
  return FRecupKELGed->ModifierDocument(Document);
}
bool TRecupKELGedBase::AffecterCritere(int32_t Daaid, const std::string& Code, const std::string& Valeur) {
  return FRecupKELGed->AffecterCritere(std::to_string(Daaid), Code, Valeur);
}
bool TRecupKELGedBase::SupprimerCritere(int32_t aDaaId, const std::string& aCode) {
  return FRecupKELGed->SupprimerCritere(std::to_string(aDaaId), aCode);
}
std::string TRecupKELGedBase::RecupererLibelleAvecArboId(int32_t ArbogedId) {
  return FRecupKELGed->getLibelleFromArbogedid(std::to_string(ArbogedId));
}
std::string TRecupKELGedBase::RecupererLibelleAvecDAAID(int32_t DAA_ID) {
  return RecupererLibelleAvecArboId(KELChaine::ConvertirEnEntier(RecupererKELDocument(DAA_ID).ArbogedId));
}
void TRecupKELGedBase::ViderListeArbo() { FRecupKELGed->ViderListeArbo(); }
void TRecupKELGedBase::AjouterArbo(const std::string& CodeArbo) { FRecupKELGed->AjouterArbo(CodeArbo); }
int32_t TRecupKELGedBase::RecupererNbListInfoDoc() { return FRecupKELGed->RecupererNbListInfoDoc(); }

TKELDocument TRecupKELGedBase::RecupererInfoDocDansListe(int32_t Position) {
  TKELDocument r;
  try {
    const std::shared_ptr<KQ::KELDocument> d = FRecupKELGed->RecupererInfoDocDansListe(Position);
    ConvertirDocument(d.get(), r);
  } catch (const std::exception&) {
    r = TKELDocument();
  }
  return r;
}

std::vector<int32_t> TRecupKELGedBase::RecupererPlanDeClassementDossier() {
  std::vector<int32_t> r;
  const std::shared_ptr<KQ::Int64Array> noeuds = FRecupKELGed->RecupererPlanDeClassementDossier();
  if (noeuds)
    for (int64_t n : *noeuds) r.push_back(static_cast<int32_t>(static_cast<uint32_t>(n & 0xFFFFFFFF)));
  return r;
}

std::vector<int32_t> TRecupKELGedBase::RecupererDaaIdGedNomOuPiece(int32_t ArboGedId, const std::string& NomDocument,
                                                                   const std::string& Piece,
                                                                   const std::string& ExoCode) {
  const std::shared_ptr<KQ::Int32Array> ids =
      FRecupKELGed->RecupererDaaIdGedNomOuPiece(ArboGedId, NomDocument, Piece, ExoCode);
  return ids ? *ids : std::vector<int32_t>();
}

std::unique_ptr<TStringList> TRecupKELGedBase::GetDocumentsAvecFiltreCritere(
    const std::shared_ptr<KQ::KELFiltreCritere>& FiltreCritere, const std::string& ArbogedId) {
  auto r = std::make_unique<TStringList>();
  const std::shared_ptr<KQ::StringArray> ids = FRecupKELGed->GetDocumentsAvecFiltreCritere(FiltreCritere, ArbogedId);
  if (ids) *r = *ids;
  return r;
}

int32_t TRecupKELGedBase::SupprimerDocuments(const TStringList& ListeDaaId) {
  try {
    return FRecupKELGed->SupprimerDocuments(ListeDaaId);
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t TRecupKELGedBase::SupprimerDocument(int32_t DaaId) { return SupprimerDocuments({std::to_string(DaaId)}); }

int32_t TRecupKELGedBase::SupprimerDocumentsAvecFiltreCritere(
    const std::shared_ptr<KQ::KELFiltreCritere>& FiltreCritere) {
  try {
    return SupprimerDocuments(*GetDocumentsAvecFiltreCritere(FiltreCritere, ""));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace kel
