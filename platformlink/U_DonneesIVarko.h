// The document basket in memory: document types, documents, the lists that own them, the approved
// e-invoicing platform data of a document and the windows' cache. Filled either from the web platform's
// JSON answers or from the records of the component's deposit link; no behaviour beyond loading and lookup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/KELTypes.h"
#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

enum TStatutDocument { tsdReserve, tsdNonReserve };
// The ordinal is the family code the component exchanges; 0 means every family.
enum TTypeFamilleIVarko { tfiTOUS, tfiFactureAchat, tfiDivers, tfiDonnee, tfiFactureVente, tfiOD };

// The approved platform's data of a basket document.
struct TKELInfoDocLGOiVarko {
  int32_t DocId = 0;
  std::string PicId;
  int32_t StatutPic = 0;
  TDateTime DateMiseADispo = 0;
};

class TTypeDocument {
public:
  TTypeDocument() = default;
  explicit TTypeDocument(const nlohmann::json& Jo) { LoadFromJSon(Jo); }
  explicit TTypeDocument(const TypeIVarko& TypePaniere) { ChargerParRecordDLLCom(TypePaniere); }
  void LoadFromJSon(const nlohmann::json& Jo);
  void ChargerParRecordDLLCom(const TypeIVarko& TypePaniere);

  bool Defaut() const { return FDefaut; }
  int32_t IdId() const { return FIdId; }
  const std::string& Libelle() const { return FLibelle; }
  TTypeFamilleIVarko Famille() const { return FFamille; }

private:
  bool FDefaut = false;
  int32_t FIdId = 0;
  std::string FLibelle;
  TTypeFamilleIVarko FFamille = tfiTOUS;
};

class TListeTypeDocument {
public:
  // Appends the types of a JSON array of objects (the list is not emptied); a text that fails anywhere raises
  // and appends nothing.
  void LoadFromJSon(const std::string& Json);
  void ChargerParRecordDLLCom(const TArrayOfKelTypeIVarko& ListeTypeIVarko);
  int Count() const { return static_cast<int>(FItems.size()); }
  TTypeDocument* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  void Add(std::unique_ptr<TTypeDocument> Type) { FItems.push_back(std::move(Type)); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TTypeDocument>> FItems;
};

class TInfosDocPic {
public:
  TInfosDocPic() = default;
  void LoadFromJSon(const nlohmann::json& Jo);
  std::string PicId;
  TDateTime DateMiseADispo = 0;
  int32_t StatutPIC = 0;
  int32_t DocId = 0;
};

class TDocument {
public:
  TDocument() = default;
  explicit TDocument(const nlohmann::json& Jo) { LoadFromJSon(Jo); }
  explicit TDocument(const TypeInfoDociVarko& InfoDociVarko) { ChargerParRecordDLLCom(InfoDociVarko); }
  // A document for a local file.
  static std::unique_ptr<TDocument> DepuisFichier(const std::string& CheminDoc);
  void LoadFromJSon(const nlohmann::json& Jo);
  void ChargerParRecordDLLCom(const TypeInfoDociVarko& InfoDociVarko);

  int64_t ID() const { return FID; }
  int32_t StatutNivo() const { return FStatutNivo; }
  int32_t EtatOCR() const { return FEtatOCR; }
  int32_t NivoErreur() const { return FNivoErreur; }
  const std::string& DateDepot() const { return FDateDepot; }
  const std::string& Commentaire() const { return FCommentaire; }
  const std::string& Extension() const { return FExtension; }
  const std::string& Nom() const { return FNom; }
  const std::string& CheminFic() const { return FCheminFic; }
  void SetCheminFic(const std::string& Valeur) { FCheminFic = Valeur; }
  const std::string& LibelleArbo() const { return FLibelleArbo; }
  const std::string& NivoErreurLib() const { return FNivoErreurLib; }
  const std::string& PrisEnComptePar() const { return FPrisEnComptePar; }
  TTypeDocument* TypeDocument() const { return FTypeDocument.get(); }
  bool Reserve() const { return FReserve; }
  void SetReserve(bool Valeur) { FReserve = Valeur; }
  bool Diffusable() const { return FDiffusable; }
  bool FacturX() const { return FFacturX; }
  bool PrisEnCompte() const { return FPrisEnCompte; }

private:
  int64_t FID = 0;
  int32_t FStatutNivo = 0, FEtatOCR = 0, FNivoErreur = 0;
  std::string FDateDepot, FCommentaire, FExtension, FNom, FCheminFic, FLibelleArbo, FNivoErreurLib, FPrisEnComptePar;
  std::unique_ptr<TTypeDocument> FTypeDocument;
  bool FReserve = false, FDiffusable = false, FFacturX = false, FPrisEnCompte = false;
};

class TListeDocument {
public:
  // Replaces the list by the documents of a JSON array of objects; a text that fails anywhere raises and
  // leaves the list as it was.
  void LoadFromJSon(const std::string& Json);
  void ChargerParRecordDLLCom(const TArrayOfInfoDociVarko& ListeInfoDociVarko);
  int IndexOfDocument(int64_t ID) const;
  // The index the removed document had, or -1.
  int SupprimerDocument(int64_t ID);
  bool AuMoinsUnCommentaire() const { return FAuMoinsUnCommentaire; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TDocument* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  void Add(std::unique_ptr<TDocument> Document) { FItems.push_back(std::move(Document)); }
  void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
  void Clear() { FItems.clear(); }

private:
  void CalculerAuMoinsUnCommentaire();
  std::vector<std::unique_ptr<TDocument>> FItems;
  bool FAuMoinsUnCommentaire = false;
};

// Finding and reserving documents of a list; the windows derive their cache from it.
class TCacheListeDocument {
public:
  virtual ~TCacheListeDocument() = default;
  TListeDocument& ListeDocument() { return FListeDocument; }
  void Effacer() { FListeDocument.Clear(); }
  TDocument* Document(int64_t ID) const;
  bool ChangerStatutDocument(int64_t ID, TStatutDocument Statut);
  // The same rule on any list.
  static bool ChangerStatutDocument(TListeDocument& Liste, int64_t ID, TStatutDocument Statut);

private:
  TListeDocument FListeDocument;
};

}  // namespace kel
