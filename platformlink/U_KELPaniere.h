// The document basket of the open dossier as the windows and the platform status manager see it: one object
// over either the web platform's basket client (company access) or the component's deposit link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "platformlink/U_DonneesIVarko.h"

namespace kel {

class TIVarkoQuib;
class TWebServiceIVarko;

enum TAccesPaniere { apCOM, apAPI };
enum TModeSaisiePaniere { msKELFact, msManuelle, msKELBanque };
enum TTypePaniere { tAchat, tVente, tOperationDiverse, tTous };
using TArrayTypePaniere = std::vector<TTypePaniere>;

class TKELPaniere {
public:
  // Web mode: a client on the platform's address (AdresseWeb, the configured one when empty). Component mode:
  // the deposit link connected to the dossier, or a message when it cannot connect.
  TKELPaniere(TModeSaisiePaniere ModeSaisie, TAccesPaniere ModeAcces, const std::string& AdresseWeb = std::string());
  ~TKELPaniere();
  TKELPaniere(const TKELPaniere&) = delete;
  TKELPaniere& operator=(const TKELPaniere&) = delete;

  TModeSaisiePaniere ModeSaisie() const { return FModeSaisie; }
  TAccesPaniere ModeAcces() const { return FModeAcces; }
  TListeDocument& ListeDocument() { return FListeDocument; }
  TListeTypeDocument& ListeTypeDocument() { return FListeTypeDocument; }
  bool MasquerOCR() const { return FMasquerOCR; }
  void SetMasquerOCR(bool Valeur) { FMasquerOCR = Valeur; }

  bool ChargerTypeDocument();
  void ChargerDocuments(int32_t IdType, bool GestionFamille, int64_t IDDocument);
  // The path of a local copy, empty on failure.
  std::string RecupererDocumentParID(int64_t DocId, int32_t IndexTreeView);
  // The document-store id, or -1 (0 for some refusals of the component) when nothing was filed: the document
  // then stays listed and a message says why.
  int32_t Archiver(int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom, int64_t DocIdSelectionne);
  bool SupprimerdocumentParId(int64_t DocId);
  bool SupprimerDocumentsParIDs(const std::vector<int64_t>& IDsDocuments);
  void ReserverDoc(int64_t DocID);
  void LibererDoc(int64_t DocID);
  void OuvrirIVarko();
  void ModifierTypeDoc(int64_t DocId, int64_t IdType);
  TTypeFamilleIVarko RecupererFamilleDuType(int64_t IdType);
  void ModifierCommentaireDoc(int64_t DocId, const std::string& Commentaire);
  // True when the component renamed the document; false in web mode, or after the component's refusal.
  bool ModifierNomDoc(int64_t DocId, const std::string& NomDocument);
  bool ConcatenerDocuments(const std::vector<int64_t>& IdDocuments, const std::string& RepertoireTemp);
  TKELInfoDocLGOiVarko RecupererInfoDocument(int32_t IdDoc);
  void MiseAJourStatutErreurKEL_PA(const std::string& IdPDPDoc, int32_t CodeErreur, int64_t DocId);
  void SupprimerDocumentPanierePDP(const std::string& IdPDPDoc, int64_t DocId);

  TDocument* Document(int64_t ID) const;
  bool ChangerStatutDocument(int64_t ID, TStatutDocument Statut);
  bool RetirerDocumentDeLaListe(int64_t IdDoc);
  static bool ContientType(TTypePaniere AType, const TArrayTypePaniere& ListeDeType);

  // The services behind the basket (null in the other mode, or without component).
  TWebServiceIVarko* WebService() const { return _WebServiceIVarko.get(); }
  TIVarkoQuib* IVarkoQuib() const { return _IVarkoQuib.get(); }

private:
  void SupprimerCopiesLocales();
  void Filtrer(bool ToutType);
  TIVarkoQuib& Lien();
  TWebServiceIVarko& Web();

  TModeSaisiePaniere FModeSaisie;
  TAccesPaniere FModeAcces;
  TListeDocument FListeDocument;
  TListeTypeDocument FListeTypeDocument;
  bool FMasquerOCR = false;
  std::unique_ptr<TIVarkoQuib> _IVarkoQuib;
  std::unique_ptr<TWebServiceIVarko> _WebServiceIVarko;
};

// The component's deposit link connected to the open dossier (its dossier record's ADR_CODE, else the
// current dossier code), or null when the component is absent; Connecte tells whether it connected.
std::unique_ptr<TIVarkoQuib> CreerLienIVarkoDossier(bool& Connecte);

// The last path component of a file name a server gave, or empty when none is usable ("", ".", "..").
std::string NomFichierSur(const std::string& Nom);

}  // namespace kel
