// The prints of the balance by account as registered editions, created by name by the document preview and the
// editions catalogue: "TIQREditionBalanceCompte" and "TIQREditionBalanceCompteAN" (the edition, plain or with the
// opening balances, from the catalogue's defaults), "TIQREditionBalanceCompteVarNm1" and
// "TIQREditionBalanceCompteVarNm1Nm2" (the variation editions, the other parameters as the last balance left
// them), and their recapitulations "TIQRRecapBalanceCompte", "TIQRRecapBalanceCompteAN",
// "TIQRRecapBalanceCompteVarNm1" and "TIQRRecapBalanceCompteVarNm1Nm2", prepared the same way. Preparer runs the balance without any window, Executer records the report's pages. They work on the
// process's one module and forms, which the balance selection also fills. Main thread.
#pragma once

#include <string>

#include "accounting/balances/qt/IQRBalances.h"

namespace kel {

class TIQRBalanceCompte : public TIQRBalance {
public:
  enum TGenre { Plain, AN, VarNm1, VarNm1Nm2 };
  void Preparer() override;
  TQuickRep& QuickRep() const override;

protected:
  TIQRBalanceCompte(std::string Lib, bool IntegrerListe, TGenre Genre, bool Recap = false);

private:
  TGenre FGenre;
  bool FRecap;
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

class TIQRRecapBalanceCompte : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQRRecapBalanceCompte";
  explicit TIQRRecapBalanceCompte(std::string Lib = "Compta\\Edition de la récapitulation de la balance - Tri par compte",
                                  bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, Plain, true) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQRRecapBalanceCompteAN : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQRRecapBalanceCompteAN";
  explicit TIQRRecapBalanceCompteAN(
      std::string Lib = "Compta\\Edition de la récapitulation de la balance - Tri par compte avec les AN", bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, AN, true) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQRRecapBalanceCompteVarNm1 : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQRRecapBalanceCompteVarNm1";
  explicit TIQRRecapBalanceCompteVarNm1(std::string Lib = std::string(), bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, VarNm1, true) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQRRecapBalanceCompteVarNm1Nm2 : public TIQRBalanceCompte {
public:
  static constexpr const char* NomClasse = "TIQRRecapBalanceCompteVarNm1Nm2";
  explicit TIQRRecapBalanceCompteVarNm1Nm2(std::string Lib = std::string(), bool IntegrerListe = false)
      : TIQRBalanceCompte(std::move(Lib), IntegrerListe, VarNm1Nm2, true) {}
  std::string ClassName() const override { return NomClasse; }
};

}  // namespace kel
