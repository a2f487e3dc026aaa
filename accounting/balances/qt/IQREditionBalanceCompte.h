// The prints of the balance by account as registered editions, created by name by the document preview and the
// editions catalogue: "TIQREditionBalanceCompte" and "TIQREditionBalanceCompteAN" (the edition, plain or with the
// opening balances, from the catalogue's defaults), "TIQREditionBalanceCompteVarNm1" and
// "TIQREditionBalanceCompteVarNm1Nm2" (the variation editions, the other parameters as the last balance left
// them). Preparer runs the balance without any window, Executer records the report's pages. They work on the
// process's one module and forms, which the balance selection also fills. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"

namespace kel {

class TQuickRep;

class TIQRBalanceCompte : public TIntegrationQR {
public:
  enum TGenre { Plain, AN, VarNm1, VarNm1Nm2 };
  void Preparer() override;
  void Executer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep() const;

protected:
  TIQRBalanceCompte(std::string Lib, bool IntegrerListe, TGenre Genre);

private:
  TGenre FGenre;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

class TIQREditionBalanceCompte : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceCompte";
  explicit TIQREditionBalanceCompte(std::string Lib = "Compta\\Edition de la balance - Tri par compte", bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, Plain) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQREditionBalanceCompteAN : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceCompteAN";
  explicit TIQREditionBalanceCompteAN(std::string Lib = "Compta\\Edition de la balance - Tri par compte avec les AN",
                                      bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, AN) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQREditionBalanceCompteVarNm1 : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceCompteVarNm1";
  explicit TIQREditionBalanceCompteVarNm1(std::string Lib = std::string(), bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, VarNm1) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQREditionBalanceCompteVarNm1Nm2 : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceCompteVarNm1Nm2";
  explicit TIQREditionBalanceCompteVarNm1Nm2(std::string Lib = std::string(), bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, VarNm1Nm2) {}
  std::string ClassName() const override { return NomClasse; }
};

}  // namespace kel
