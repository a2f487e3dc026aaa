// The document basket over the web platform's client or the component's deposit link.
#include "platformlink/U_KELPaniere.h"

#include <climits>
#include <filesystem>
#include <fstream>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_WebServiceIPraxova.h"

namespace kel {

namespace {

void AvertirPaniere(const std::string& Message, TMsgDlgType Type = mtWarning) {
  KelMessageDlg::Afficher(Message, Type, mbOKSeul);
}

int32_t Id32Paniere(int64_t Id) {
  if (Id < INT32_MIN || Id > INT32_MAX)
    throw ERangeError(Format("L'identifiant de document %lld dépasse les entiers 32 bits", static_cast<long long>(Id)));
  return static_cast<int32_t>(Id);
}

}  // namespace

std::string NomFichierSur(const std::string& Nom) {
  const size_t sep = Nom.find_last_of("/\\");
  const std::string dernier = sep == std::string::npos ? Nom : Nom.substr(sep + 1);
  if (Trim(dernier).empty() || dernier == "." || dernier == "..") return std::string();
  return dernier;
}

std::unique_ptr<TIVarkoQuib> CreerLienIVarkoDossier(bool& Connecte) {
  Connecte = false;
  std::string code = DataModuleBDDCommunCree() ? Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE) : std::string();
  if (code.empty()) code = CodeDossierEnCours();
  std::unique_ptr<TIVarkoQuib> lien = CreerDialogueQuibClient<TIVarkoQuib>(false);
  if (lien && lien->Connecter()) {
    lien->DefinirCodeDossier(code, "");
    Connecte = true;
  }
  return lien;
}

TKELPaniere::TKELPaniere(TModeSaisiePaniere ModeSaisie, TAccesPaniere ModeAcces, const std::string& AdresseWeb)
    : FModeSaisie(ModeSaisie), FModeAcces(ModeAcces) {
  if (FModeAcces == apAPI) {
    _WebServiceIVarko = std::make_unique<TWebServiceIVarko>(AdresseWeb.empty() ? URLPlateformeWeb() : AdresseWeb);
    return;
  }
  bool connecte = false;
  _IVarkoQuib = CreerLienIVarkoDossier(connecte);
  if (!connecte) AvertirPaniere("Impossible de se connecter à iVarko !", mtError);
}

TKELPaniere::~TKELPaniere() {
  _IVarkoQuib.reset();
  _WebServiceIVarko.reset();
  SupprimerCopiesLocales();
}

TIVarkoQuib& TKELPaniere::Lien() {
  if (!_IVarkoQuib) throw EKELException("TKELPaniere", "La liaison avec iVarko n'est pas disponible !");
  return *_IVarkoQuib;
}

TWebServiceIVarko& TKELPaniere::Web() {
  if (!_WebServiceIVarko) throw EKELException("TKELPaniere", "Le service web iVarko n'est pas disponible !");
  return *_WebServiceIVarko;
}

void TKELPaniere::SupprimerCopiesLocales() {
  for (int i = 0; i < FListeDocument.Count(); ++i) {
    const std::string& chemin = FListeDocument.Items(i)->CheminFic();
    std::error_code ec;
    if (!chemin.empty()) std::filesystem::remove(chemin, ec);
  }
}

bool TKELPaniere::ChargerTypeDocument() {
  if (FModeAcces == apCOM) {
    FListeTypeDocument.Clear();
    FListeTypeDocument.ChargerParRecordDLLCom(Lien().Types(tfTous));
    return true;
  }
  Web().GetTypesDocuments(FListeTypeDocument);
  if (Web().Status() == "200") return true;
  AvertirPaniere("Impossible de charger la liste des documents ! " + Web().Status() + " " + Web().StatusTexte());
  return false;
}

void TKELPaniere::Filtrer(bool ToutType) {
  std::vector<int32_t> retires;
  for (int i = 0; i < FListeDocument.Count(); ++i) {
    const TDocument& d = *FListeDocument.Items(i);
    bool retirer;
    const bool nonLu = !d.FacturX() && d.EtatOCR() != 2;
    if (FModeAcces == apAPI && ToutType) {
      const TTypeFamilleIVarko famille = d.TypeDocument() ? d.TypeDocument()->Famille() : tfiTOUS;
      // A document without type has no family: it is not an invoice the entry mode can take.
      if (FModeSaisie == msKELFact && famille != tfiFactureAchat && famille != tfiFactureVente && famille != tfiOD)
        retirer = true;
      else
        retirer = FMasquerOCR && nonLu;
    } else {
      retirer = nonLu;
    }
    if (retirer) retires.push_back(Id32Paniere(d.ID()));
  }
  for (int32_t id : retires) {
    const int i = FListeDocument.IndexOfDocument(id);
    if (i >= 0) FListeDocument.Delete(i);
  }
}

void TKELPaniere::ChargerDocuments(int32_t IdType, bool GestionFamille, int64_t IDDocument) {
  SupprimerCopiesLocales();
  try {
    if (FModeAcces == apAPI) {
      if (IdType == 99) {
        Web().GetToutLesDocuments(FListeDocument);
        Filtrer(true);
      } else {
        Web().GetDocuments(IdType, fdrTous, FListeDocument);
        if (FMasquerOCR) Filtrer(false);
      }
      return;
    }
    TIVarkoQuib& lien = Lien();
    if (IDDocument != -1) IdType = lien.RecupererInfosDocument(IDDocument).TypeIVarko.Id;
    if (GestionFamille) {
      const std::vector<int32_t> familles = FModeSaisie == msKELFact ? std::vector<int32_t>{1, 0, 0, 4, 5}
                                                                      : std::vector<int32_t>{1, 2, 3, 4, 5};
      FListeDocument.ChargerParRecordDLLCom(lien.RecupererDocumentsAvecFamille(familles, false, true));
    } else {
      FListeDocument.ChargerParRecordDLLCom(lien.RecupererDocuments(IdType, false, true));
    }
    if (FMasquerOCR) Filtrer(false);
  } catch (const std::exception&) {
    if (FModeAcces == apAPI)
      AvertirPaniere("Impossible de charger la liste des documents ! " + Web().Status() + " " + Web().StatusTexte());
  }
}

std::string TKELPaniere::RecupererDocumentParID(int64_t DocId, int32_t IndexTreeView) {
  if (FModeAcces == apCOM) return Lien().ExtraireDocument(DocId);
  TMemoryStream flux;
  std::string nom;
  try {
    nom = Web().DownloadDocument(DocId, flux);
  } catch (const EWebPostService&) {
    // An answer of the platform other than a refusal: no copy, no message. A transport failure goes on.
    if (Web().HTTP().StatusCode() == "-1") throw;
    return std::string();
  }
  if (Web().Status() == "400") {
    AvertirPaniere("Impossible de charger le document ! " + Web().Status() + " " + Web().StatusTexte());
    return std::string();
  }
  if (Web().Status() != "200") return std::string();
  // Only the last component of the name the server gave: the copy stays in the temporary folder.
  const std::string sur = NomFichierSur(nom);
  if (sur.empty()) {
    KELLog::Signaler(Format("Nom de fichier refusé pour le document %lld : \"%s\"", static_cast<long long>(DocId), nom));
    return std::string();
  }
  const std::string chemin = Format("%s/%d_%s", KELChemin::GetCheminTempUtilisateur(), IndexTreeView, sur);
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(flux.Donnees.data(), static_cast<std::streamsize>(flux.Donnees.size()));
  f.close();
  if (!f) throw EInOutError(Format("Impossible d'écrire le fichier \"%s\"", chemin));
  return chemin;
}

int32_t TKELPaniere::Archiver(int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom, int64_t DocIdSelectionne) {
  if (DocIdSelectionne == -1) return -1;
  if (FModeAcces == apCOM) {
    TIVarkoQuib& lien = Lien();
    const int32_t r = lien.TransfertDocumentEnGed(DocIdSelectionne, ArbogedID, DateDoc, Nom);
    // Only a document-store id says the document moved: a refusal (-1, or 0 as the batch reads it) leaves it in
    // the basket and in the list, and the user is told.
    if (r > 0) {
      RetirerDocumentDeLaListe(DocIdSelectionne);
    } else {
      const std::string raison = lien.MessageErreurComplet();
      AvertirPaniere("Impossible d'envoyer le document dans la GED !" + (raison.empty() ? std::string() : " \r\n" + raison));
    }
    return r;
  }
  TWebServiceIVarko& web = Web();
  if (!web.ReserverDocument(DocIdSelectionne)) return -1;
  ChangerStatutDocument(DocIdSelectionne, tsdReserve);
  const int32_t r = web.TransfertDocumentEnGed(Id32Paniere(DocIdSelectionne), ArbogedID, DateDoc, Nom);
  if (web.Status() == "200") {
    RetirerDocumentDeLaListe(DocIdSelectionne);
  } else if (web.Status() == "400") {
    if (!web.RetourValeur().empty())
      AvertirPaniere("Impossible d'envoyer le document dans la GED ! \r\n" + web.RetourValeur());
    try {
      web.LibererDocument(DocIdSelectionne);
    } catch (const std::exception&) {
      // The release is best effort: the platform frees the reservation itself later.
    }
    ChangerStatutDocument(DocIdSelectionne, tsdNonReserve);
  }
  return r;
}

bool TKELPaniere::SupprimerdocumentParId(int64_t DocId) {
  const TDocument* d = Document(DocId);
  const std::string nom = d ? d->Nom() : std::string();
  if (KelMessageDlg::Afficher(
          Format("Êtes-vous sûr de vouloir supprimer définitivement le document \"%s\" de iVarko ?", nom),
          mtWarning, mbYesNo, 0, mbNo) != mrYes)
    return false;
  if (FModeAcces == apAPI) {
    if (!Web().SupprimerDocumentIVarko(Id32Paniere(DocId))) {
      AvertirPaniere("Impossible de supprimer le document ! " + Web().Status() + " " + Web().StatusTexte());
      return false;
    }
    return true;
  }
  if (!Lien().SupprimerDocument(DocId)) {
    AvertirPaniere("Impossible de supprimer le document ! " + Lien().MessageErreurComplet());
    return false;
  }
  return true;
}

bool TKELPaniere::SupprimerDocumentsParIDs(const std::vector<int64_t>& IDsDocuments) {
  std::vector<std::pair<int64_t, std::string>> echecs;
  for (int64_t id : IDsDocuments) {
    if (FModeAcces == apAPI) {
      if (!Web().SupprimerDocumentIVarko(Id32Paniere(id))) echecs.emplace_back(id, Web().Status() + " : " + Web().StatusTexte());
    } else if (!Lien().SupprimerDocument(id)) {
      echecs.emplace_back(id, Lien().MessageErreurComplet());
    }
  }
  if (!echecs.empty()) {
    std::string message = Format("%d document(s) n'ont pas pu être supprimés :", static_cast<int>(echecs.size())) + "\r\n";
    for (const auto& [id, texte] : echecs) message += Format("Document %lld : %s", static_cast<long long>(id), texte) + "\r\n";
    AvertirPaniere(message);
  }
  return true;
}

void TKELPaniere::ReserverDoc(int64_t DocID) {
  if (FModeAcces == apAPI) Web().ReserverDocument(DocID);
  else if (CabinetAvecClientQuib("")) Lien().ReserverDocument(DocID);
}

void TKELPaniere::LibererDoc(int64_t DocID) {
  if (FModeAcces == apAPI) Web().LibererDocument(DocID);
  else if (CabinetAvecClientQuib("")) Lien().LibererDocument(DocID);
}

void TKELPaniere::OuvrirIVarko() {
  if (FModeAcces == apAPI) Web().OuvrirIVarko();
}

void TKELPaniere::ModifierTypeDoc(int64_t DocId, int64_t IdType) {
  if (FModeAcces != apCOM) return;
  if (!Lien().ModifierTypeDocument(DocId, std::to_string(IdType))) AvertirPaniere("Impossible de modifier le type de document !");
}

TTypeFamilleIVarko TKELPaniere::RecupererFamilleDuType(int64_t IdType) {
  const int32_t f = FModeAcces == apCOM ? Lien().RecupereFamilleType(std::to_string(IdType)) : -1;
  if (f >= 0 && f <= 5) return static_cast<TTypeFamilleIVarko>(f);
  AvertirPaniere("Erreur lors de la récupération de la famille !");
  return tfiDivers;
}

void TKELPaniere::ModifierCommentaireDoc(int64_t DocId, const std::string& Commentaire) {
  if (FModeAcces != apCOM) return;
  if (!Lien().ModifierCommentaireDocument(DocId, Commentaire))
    AvertirPaniere("Impossible de modifier le commentaire du document !");
}

bool TKELPaniere::ModifierNomDoc(int64_t DocId, const std::string& NomDocument) {
  if (FModeAcces != apCOM) return false;
  const bool renomme = Lien().ModifierNomDocument(DocId, NomDocument);
  if (!renomme) AvertirPaniere("Impossible de modifier le nom du document !");
  return renomme;
}

bool TKELPaniere::ConcatenerDocuments(const std::vector<int64_t>& IdDocuments, const std::string& RepertoireTemp) {
  if (FModeAcces != apCOM) return false;
  std::vector<int32_t> ids;
  for (int64_t id : IdDocuments) ids.push_back(Id32Paniere(id));
  return !Lien().ConcatenerDocuments(ids, RepertoireTemp).empty();
}

TKELInfoDocLGOiVarko TKELPaniere::RecupererInfoDocument(int32_t IdDoc) {
  TKELInfoDocLGOiVarko r;
  if (FModeAcces != apAPI) return r;
  const std::unique_ptr<TInfosDocPic> infos = Web().GetInfosDocumentPIC(IdDoc);
  if (infos && !infos->PicId.empty()) {
    r.PicId = infos->PicId;
    r.StatutPic = infos->StatutPIC;
    r.DateMiseADispo = infos->DateMiseADispo;
    r.DocId = infos->DocId;
  }
  return r;
}

void TKELPaniere::MiseAJourStatutErreurKEL_PA(const std::string& IdPDPDoc, int32_t CodeErreur, int64_t DocId) {
  if (FModeAcces == apAPI) Web().MiseAJourCodeErreurKEL(IdPDPDoc, CodeErreur);
  else Lien().MiseAJourStatutCodeKEL(IdPDPDoc, CodeErreur, DocId);
}

void TKELPaniere::SupprimerDocumentPanierePDP(const std::string& IdPDPDoc, int64_t DocId) {
  if (FModeAcces == apAPI) Web().DeleteInfosDocumentPIC(IdPDPDoc);
  else Lien().SupprimerDocumentPanierePDP(IdPDPDoc, DocId);
}

TDocument* TKELPaniere::Document(int64_t ID) const {
  const int i = FListeDocument.IndexOfDocument(ID);
  return i < 0 ? nullptr : FListeDocument.Items(i);
}

bool TKELPaniere::ChangerStatutDocument(int64_t ID, TStatutDocument Statut) {
  return TCacheListeDocument::ChangerStatutDocument(FListeDocument, ID, Statut);
}

bool TKELPaniere::RetirerDocumentDeLaListe(int64_t IdDoc) {
  const int i = FListeDocument.IndexOfDocument(IdDoc);
  if (i < 0) return false;
  FListeDocument.Delete(i);
  return true;
}

bool TKELPaniere::ContientType(TTypePaniere AType, const TArrayTypePaniere& ListeDeType) {
  for (TTypePaniere t : ListeDeType)
    if (t == AType) return true;
  return false;
}

}  // namespace kel
