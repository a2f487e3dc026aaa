// The value-carrying fields of a statement layout: the dynamic field answered by the printing program
// (TCDyna), the merge field read from a data row and written back (TCRubrique), the calculation over the
// fields of its band (TCCalcul), the calculation whose formula comes from a data row (TCCalculDyna) and the
// date, time and page fields (TCSysteme). Data sources are the data layer's datasets (every one of them is
// a memory table underneath), not owned.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "data/memtable/MemTable.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "reports/U_Composants.h"

namespace kel {

class TCDyna : public TCChampDynamique {
public:
  TComposantEvnt SurEvaluer;
  void Evaluer() override;
  TTypeEnreg GetTypeEnreg() const override { return teDyna; }
  TEnregVRE Enregistrement() const override { return {GetTypeEnreg(), Copier()}; }
};

// "field;key": the part before the first ";" and the part after it, each at most 64 characters.
void SeparerCodeFusion(const std::string& Code, std::string& Champ, std::string& Cle);

class TCRubrique : public TCChampDynamique {
public:
  uint8_t TailleChamp = 0;
  TMemTable* Donnees = nullptr;
  TColor CouleurModif = -1;

  std::string ChampDeFusion() const;
  std::string CleDeFusion() const;
  void SetChampDeFusion(const std::string& Value);
  void SetCleDeFusion(const std::string& Value);

  // The value from the data column of the row (the keyed row when the code has a key); a failure is
  // written to the error report and shows "#CHAMP".
  void Fusion();
  void Evaluer() override { Fusion(); }
  // Writes an edited value back into the row; a key not found raises to the caller, a failed write is
  // cancelled silently.
  void MAJDonnees();
  bool Modifie() const { return FModifie; }
  void SetModifie(bool Value);
  void AnnulerSaisie();

  TTypeEnreg GetTypeEnreg() const override { return teRubrique; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  TEnregVRE Enregistrement() const override { return {GetTypeEnreg(), Copier()}; }

private:
  bool FModifie = false;
};

class TCCalcul : public TCChampDynamique {
public:
  TCCalcul();
  TTypeCalcul TypeCalcul = tcAucun;
  TListeComposants* ListeComposants = nullptr;
  TSurErreurConversionEvnt SurRefNonTrouvee;
  TComposantEvnt SurCalculer;
  bool OperandeObligatoire = true;
  // The cached result x 10000; NonCalcule when not computed.
  static constexpr int64_t NonCalcule = std::numeric_limits<int64_t>::max();
  int64_t ResultatCalcul = NonCalcule;

  const std::string& Regle() const { return FEvaluateur->Formule(); }
  // Kept in upper case.
  void SetRegle(const std::string& Value);
  void InvaliderResultat() { ResultatCalcul = NonCalcule; }
  void Calculer(bool Forcer);
  void Evaluer() override { Calculer(false); }
  // With no list yet, the calculation looks its operands up among its band's children.
  void SetBandeMere(TCBande* Value) override;

  TTypeEnreg GetTypeEnreg() const override { return teCalcul; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  TEnregVRE Enregistrement() const override { return {GetTypeEnreg(), Copier()}; }

protected:
  TCorpsCalcul CorpsCalcul() const;
  void AppliquerCorpsCalcul(const TCorpsCalcul& C);

private:
  double ResoudreOperande(const std::string& Operande);
  std::unique_ptr<TEvaluateur> FEvaluateur;
};

class TCCalculDyna : public TCCalcul {
public:
  TCCalculDyna() { OperandeObligatoire = false; }
  TMemTable* Donnees = nullptr;
  // The data column holding the formula.
  std::string ChampDeFusion;
  std::string ChampDeReponse() const;
  std::string CleDeFusion() const;

  void Fusion();
  void MAJDonnees();
  void Evaluer() override;

  TTypeEnreg GetTypeEnreg() const override { return teCalculDyna; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  TEnregVRE Enregistrement() const override { return {GetTypeEnreg(), Copier()}; }
};

class TCSysteme : public TCChampDynamique {
public:
  TCSysteme() { SetCode("DATE"); }
  int32_t NbPagesAvant = 0;
  void Evaluer() override;
  TTypeEnreg GetTypeEnreg() const override { return teSysteme; }
  TEnregVRE Enregistrement() const override { return {GetTypeEnreg(), Copier()}; }
};

}  // namespace kel
