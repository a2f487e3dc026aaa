// The lists that hang under an entry line of the direct generator: its due dates, analytic splits and payment
// approvals, and the entry caches a load fills them from.
//
// The writing operations (Ajouter, Modifier, Supprimer, ToutSupprimer) store their rows at once in the
// dossier database "DB_D_COMPTA", and due dates also in the web copy of the dossier when it is connected; in
// interchange-export mode (ExportIN) nothing is written and codes are -3. An item added in fast mode
// (ModeRapide) keeps the code -1 and cannot be changed or deleted through its list. Every list owns its items
// outright: removing an item releases it with what it holds (a due date's approval list). Lists are held
// through their interfaces by std::shared_ptr and used on one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/engine/EcritureTypes.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TMemTable;

// The dossier database every list writes to.
inline constexpr const char* AliasListesLigne = "DB_D_COMPTA";

// What the lists and the generators need of the web copy of the dossier. By default it is the accounting
// data module's web database, connected while DossierWebConnecte(false) holds (CopieWebDossier.h); a record
// whose Connecte is set replaces it as a whole (the tests' doubles), an empty one puts the default back.
struct TCopieWebListes {
  // The web copy is connected (publication mode allowed).
  std::function<bool()> Connecte;
  // The values of the first column of a statement run on the web copy.
  std::function<std::vector<int32_t>(const std::string& Requete)> LireCodes;
  // Runs a statement that returns no rows on the web copy.
  std::function<void(const std::string& Requete)> Executer;
};
void DefinirCopieWebListes(TCopieWebListes Copie);
const TCopieWebListes& CopieWebListes();

// The common base of the three lists: records owned by the list, 0-based; an index out of range raises
// ERangeError ("Index de liste hors limites (%d)").
template <class TItem>
class TListeDansLigneEcr {
public:
  virtual ~TListeDansLigneEcr() = default;

  int32_t Nombre() const { return static_cast<int32_t>(FItems.size()); }
  // Removes one item from memory and releases it.
  virtual void SupprimerItem(int32_t Idx);
  // Releases every item, last first, without touching the database.
  virtual void ToutSupprimerCache();
  // Removes one item and deletes its row.
  virtual void Supprimer(int32_t Num) = 0;
  // Supprimer for every item from the last to the first, then ToutSupprimerCache.
  virtual void ToutSupprimer();

protected:
  void VerifierIndex(int32_t Idx) const;
  TItem& Item(int32_t Idx);
  const TItem& Item(int32_t Idx) const;
  // Growing appends default items, shrinking releases the last ones.
  void Redimensionner(int32_t Valeur);
  std::vector<TItem> FItems;
};

// Loads into one memory table, indexed on LE_CODE ("LeCodeKey"), every due date or every analytic split of
// one stored entry, so that a load fills the lists of all its lines from one query.
class TCacheEcriture {
public:
  virtual ~TCacheEcriture();
  TMemTable& KbmMemTableCache() { return *FTable; }
  int32_t EcrCode() const { return FEcrCode; }

protected:
  TCacheEcriture(int32_t EcrCode, const std::string& Requete);

private:
  int32_t FEcrCode;
  std::unique_ptr<TMemTable> FTable;
};

class TCacheEcheanceEcriture : public TCacheEcriture {
public:
  explicit TCacheEcheanceEcriture(int32_t EcrCode);
};

class TCacheAnalytiqueEcriture : public TCacheEcriture {
public:
  explicit TCacheAnalytiqueEcriture(int32_t EcrCode);
};

// What the due-date and analytic lists share: the line whose children they hold (every item added takes it as
// LE_CODE) and the interchange-export mode.
template <class TItem, class IListe>
class TListeEnfantsLigne : public IListe, public TListeDansLigneEcr<TItem> {
public:
  TListeEnfantsLigne(int32_t LeCode, bool ExportIN) : FLeCode(LeCode), FExportIN(ExportIN) {}

  void Clear() override { this->ToutSupprimerCache(); }
  void SetCount(int32_t Valeur) override { this->Redimensionner(Valeur); }
  int32_t GetCount() const override { return this->Nombre(); }
  void SetLeCode(int32_t Valeur) override { FLeCode = Valeur; }
  int32_t GetLeCode() const override { return FLeCode; }
  void SetExportIN(bool Valeur) override { FExportIN = Valeur; }
  bool GetExportIN() const override { return FExportIN; }
  void ToutSupprimer() override { TListeDansLigneEcr<TItem>::ToutSupprimer(); }

protected:
  int32_t FLeCode;
  bool FExportIN;
};

class TListeEcheances : public TListeEnfantsLigne<TEcheance, IListeEcheances> {
public:
  TListeEcheances(int32_t LeCode = 0, bool ExportIN = false) : TListeEnfantsLigne(LeCode, ExportIN) {}

  void EEcheances(int32_t Idx, const TEcheance& Value) override { Item(Idx) = Value; }
  TEcheance LEcheances(int32_t Idx) const override { return Item(Idx); }
  void AjouterEnregCache(const TEcheance& Echeance) override { FItems.push_back(Echeance); }
  // In export mode a second due date raises EGestion before anything is written. ModeRapide does not ask
  // the new key back: the item keeps -1.
  void Ajouter(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr, int32_t EchBqeDossier,
               int32_t EchBqeTiers, char EchRegl, bool ModeRapide, int32_t EchCode) override;
  // Replaces the item (it stays replaced when this raises), stores it, and deletes the due date's approvals
  // when its amount changed.
  void Modifier(int32_t Idx, const TEcheance& Echeance) override;
  void Supprimer(int32_t Num) override;
  void ChargerEcheances(int32_t LgnEcr, TCacheEcriture* CacheEchEcr) override;

protected:
  // The item of a new due date of this line (EGestion for a second one in export mode); nothing stored.
  TEcheance NouvelleEcheance(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr, int32_t EchBqeDossier,
                             int32_t EchBqeTiers, char EchRegl, int32_t EchCode) const;
};

class TListeAnalytique : public TListeEnfantsLigne<TAnalytique, IListeAnalytique> {
public:
  TListeAnalytique(int32_t LeCode = 0, bool ExportIN = false) : TListeEnfantsLigne(LeCode, ExportIN) {}

  void EAnalytique(int32_t Idx, const TAnalytique& Value) override { Item(Idx) = Value; }
  TAnalytique LAnalytique(int32_t Idx) const override { return Item(Idx); }
  void AjouterEnregCache(const TAnalytique& Analytique) override { FItems.push_back(Analytique); }
  // Exactly one of AnaDebOrg and AnaCreOrg must be non-zero (EGestion otherwise, nothing written). The row is
  // stored by AjouterAnalytiqueLigne (pivot amount from the stored line, quantity 0); the item keeps the
  // amounts and quantities given.
  void Ajouter(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3, Currency AnaDebOrg,
               Currency AnaCreOrg, Currency AnaDebPiv, Currency AnaCrePiv, bool ModeRapide, Currency AnaQte,
               Currency AnaQte2) override;
  // Replaces the item (it stays replaced when this raises) and stores every column from it.
  void Modifier(int32_t Idx, const TAnalytique& Analytique) override;
  void Supprimer(int32_t Num) override;
  void ChargerAnalytique(int32_t LgnEcr, TCacheEcriture* CacheAnaEcr) override;

protected:
  // The item of a new split of this line (EGestion unless exactly one amount is non-zero); nothing stored.
  TAnalytique NouvelleAnalytique(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                                 Currency AnaDebOrg, Currency AnaCreOrg, Currency AnaDebPiv, Currency AnaCrePiv,
                                 Currency AnaQte, Currency AnaQte2) const;
};

// Approvals: only Ajouter writes (an approval row of the due date for a positive EchCode, else of the line
// for a positive LeCode, else nothing); Modifier, Supprimer and ToutSupprimer act in memory only.
class TListeBAPs : public IListeBAPs, public TListeDansLigneEcr<TBAP> {
public:
  void SetCount(int32_t Valeur) override { Redimensionner(Valeur); }
  int32_t GetCount() const override { return Nombre(); }
  void EBAPs(int32_t Idx, const TBAP& Value) override { Item(Idx) = Value; }
  TBAP LBAPs(int32_t Idx) const override { return Item(Idx); }
  void AjouterEnregCache(const TBAP& BAP) override { FItems.push_back(BAP); }
  void Ajouter(const std::string& BapValidateur, TDateTime BapDateValidation, int32_t EchCode, int32_t LeCode,
               bool BapAutomatique) override;
  void Modifier(int32_t Idx, const TBAP& BAP) override { Item(Idx) = BAP; }
  void Supprimer(int32_t Num) override { SupprimerItem(Num); }
  void ToutSupprimer() override { TListeDansLigneEcr::ToutSupprimer(); }
};

// The factories the generators use.
std::shared_ptr<IListeEcheances> CreerListeEcheances(int32_t LeCode, bool ExportIN);
std::shared_ptr<IListeAnalytique> CreerListeAnalytique(int32_t LeCode, bool ExportIN);
std::shared_ptr<IListeBAPs> CreerListeBAPs();

// ---- Template members ----

template <class TItem>
void TListeDansLigneEcr<TItem>::VerifierIndex(int32_t Idx) const {
  if (Idx < 0 || Idx >= Nombre()) throw ERangeError(Format("Index de liste hors limites (%d)", Idx));
}

template <class TItem>
TItem& TListeDansLigneEcr<TItem>::Item(int32_t Idx) {
  VerifierIndex(Idx);
  return FItems[static_cast<size_t>(Idx)];
}

template <class TItem>
const TItem& TListeDansLigneEcr<TItem>::Item(int32_t Idx) const {
  VerifierIndex(Idx);
  return FItems[static_cast<size_t>(Idx)];
}

template <class TItem>
void TListeDansLigneEcr<TItem>::SupprimerItem(int32_t Idx) {
  VerifierIndex(Idx);
  FItems.erase(FItems.begin() + Idx);
}

template <class TItem>
void TListeDansLigneEcr<TItem>::ToutSupprimerCache() {
  while (!FItems.empty()) FItems.pop_back();
}

template <class TItem>
void TListeDansLigneEcr<TItem>::ToutSupprimer() {
  for (int32_t i = Nombre() - 1; i >= 0; --i) Supprimer(i);
  ToutSupprimerCache();
}

template <class TItem>
void TListeDansLigneEcr<TItem>::Redimensionner(int32_t Valeur) {
  if (Valeur < 0) VerifierIndex(Valeur);
  FItems.resize(static_cast<size_t>(Valeur));
}

extern template class TListeDansLigneEcr<TEcheance>;
extern template class TListeDansLigneEcr<TAnalytique>;
extern template class TListeDansLigneEcr<TBAP>;

}  // namespace kel
