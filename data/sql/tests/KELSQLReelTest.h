// The builder's statements run for real, the same cases on every engine that promises the same result: a
// test bench per engine (a database COMPTA with the tables ECRITURE and COMPTE, raw reads beside the engine,
// the rows of a built SELECT as the engine's own connection gives them), and the typed suite of cases that
// each test program instantiates over the benches it can reach. Rows are compared as text, each row's values
// joined by "|", a NULL as "<NULL>", a whole real without its ".0" (SQLite writes 60.0, MariaDB 60).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/sql/KELSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

// "60.0" and "-3.0" lose their ".0"; any other text is kept.
inline std::string SansZeroDecimal(std::string Valeur) {
  if (Valeur.size() < 3 || !Valeur.ends_with(".0")) return Valeur;
  const std::string entier = Valeur.substr(0, Valeur.size() - 2);
  const size_t debut = entier.front() == '-' ? 1 : 0;
  const bool chiffres = debut < entier.size() &&
                        std::all_of(entier.begin() + static_cast<std::ptrdiff_t>(debut), entier.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
  return chiffres ? entier : Valeur;
}

inline std::vector<std::string> SansZeroDecimal(const std::vector<std::string>& Lignes) {
  std::vector<std::string> r;
  for (const std::string& ligne : Lignes) {
    std::string texte;
    size_t debut = 0;
    for (;;) {
      const size_t barre = ligne.find('|', debut);
      texte += SansZeroDecimal(ligne.substr(debut, barre == std::string::npos ? std::string::npos : barre - debut));
      if (barre == std::string::npos) break;
      texte += '|';
      debut = barre + 1;
    }
    r.push_back(texte);
  }
  return r;
}

// The text a built statement sends to an engine, with its parameters (Jet).
struct TTexteConstruit {
  std::string Texte;
  std::vector<TChampValeur> Parametres;

  TTexteConstruit(const SQLRef<ISQL>& Noeud, TKELDAL* Moteur) {
    TStringList tables;
    Texte = Noeud->GetSQL(Moteur, tables, Parametres);
    // The line breaks are the generator's own: the sample's SELECT has none inside a literal.
    std::erase(Texte, '\r');
    std::erase(Texte, '\n');
  }
};

// A database COMPTA on a file whose extension chooses the engine (".DB": SQLite, ".MDB": Jet); both files are
// SQLite files underneath, read raw beside the engine.
class TBancFichier {
public:
  explicit TBancFichier(const std::string& Extension) : FBase(Extension) {}
  void Preparer() { FBase.CreerTables(); }
  TKELDAL* Moteur() const { return FBase.Moteur; }
  std::vector<std::string> Lire(const std::string& Requete) { return SansZeroDecimal(FBase.Lire(Requete)); }

protected:
  TBaseMoteur FBase;
};

class TBancSQLite : public TBancFichier {
public:
  static constexpr const char* Nom = "SQLite";
  TBancSQLite() : TBancFichier(".DB") {}
  std::vector<std::string> Lignes(const SQLRef<ISQL>& Select) { return Lire(TTexteConstruit(Select, Moteur()).Texte); }
};

// The Jet engine gets parameters: the SELECT runs on the engine's own connection, with the engine's storage
// step and Jet functions, its parameters bound by name as the engine binds them.
class TBancJet : public TBancFichier {
public:
  static constexpr const char* Nom = "Jet";
  TBancJet() : TBancFichier(".MDB") {}

  std::vector<std::string> Lignes(const SQLRef<ISQL>& Select) {
    const TTexteConstruit construit(Select, Moteur());
    std::string texte = construit.Texte;
    TKELMoteurJet::AdapterStockage(texte);
    auto* jet = dynamic_cast<TKELMoteurJet*>(Moteur());
    if (jet == nullptr || jet->ConnexionADO() == nullptr) {
      ADD_FAILURE() << "moteur Jet sans connexion";
      return {};
    }
    TLiteQuery requete(jet->ConnexionADO()->Lite());
    requete.SetSQL(texte);
    for (const TChampValeur& p : construit.Parametres) requete.DefinirParametre(p.Parametre, p.Valeur);
    requete.Open();
    std::vector<std::string> lignes;
    for (requete.First(); !requete.Eof(); requete.Next()) {
      std::string ligne;
      for (int32_t i = 0; i < requete.FieldCount(); ++i) ligne += (i > 0 ? "|" : "") + Texte(requete.Valeur(i));
      lignes.push_back(ligne);
    }
    requete.Close();
    return SansZeroDecimal(lignes);
  }

private:
  // The raw reads' forms: ISO date-time, "." decimals.
  static std::string Texte(const Variant& Valeur) {
    if (Valeur.EstNull()) return "<NULL>";
    if (Valeur.Est<VarDate>()) return FormatDateTime("yyyy-mm-dd hh:nn:ss", Valeur.Lire<VarDate>().Valeur);
    const std::string texte = KELVariant::ConvertirEnChaine(Valeur);
    return Valeur.Est<double>() ? StringReplace(texte, ",", ".", rfReplaceAll) : texte;
  }
};

// ---- The cases ---------------------------------------------------------------------------------------------

template <class TBanc>
class KELQueryBuilderReel : public ::testing::Test {
protected:
  using Q = KELQueryBuilder;

  void SetUp() override { Banc.Preparer(); }

  void AjouterCompte(const std::string& Code, const Variant& Libelle, bool Actif) {
    Q::Insert()
        ->Into("COMPTE")
        ->ColumnValue("CPT_CODE", Code)
        ->ColumnValue("CPT_LIB", Libelle)
        ->ColumnValue("CPT_ACTIF", Actif ? 1 : 0)
        ->Executer("COMPTA");
  }
  std::vector<std::string> Lire(const std::string& Requete) { return Banc.Lire(Requete); }
  bool Jet() const { return Banc.Moteur()->NomMoteur() == "Jet"; }

  TBanc Banc;
};

// Gives each instantiation the name of its engine.
struct NomBanc {
  template <class TBanc>
  static std::string GetName(int) {
    return TBanc::Nom;
  }
};

TYPED_TEST_SUITE_P(KELQueryBuilderReel);

// Values holding quotes, SQL text, a backslash or a line break are stored as they are, and nothing else
// happens; an update, a delete with a list and a case-insensitive delete change exactly their rows.
TYPED_TEST_P(KELQueryBuilderReel, EcrituresReelles) {
  using Q = KELQueryBuilder;
  const std::string piege = "O'Neil'); DROP TABLE COMPTE; --";
  this->AjouterCompte("411", piege, true);
  this->AjouterCompte("512", "a\\b\r\nligne 2", true);
  this->AjouterCompte("601", "Achats", false);
  this->AjouterCompte("602", "ACHATS divers", false);
  EXPECT_EQ(this->Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|" + piege, "512|a\\b\r\nligne 2", "601|Achats", "602|ACHATS divers"}));

  // A condition on such values finds exactly their rows.
  Q::Update()
      ->Table("COMPTE")
      ->ColumnSetValue("CODE", "X")
      ->Where("CPT_LIB")
      ->InList({piege, "a\\b\r\nligne 2"})
      ->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT CPT_CODE FROM COMPTE WHERE CODE = 'X' ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411", "512"}));

  Q::Update()
      ->Table("COMPTE")
      ->ColumnSetValue("CPT_NOTE", Variant::Null())
      ->ColumnSetValue("CODE", "C'1")
      ->Where("CPT_ACTIF")
      ->Equal(1)
      ->Executer("COMPTA");
  // A column set to null holds a null on every engine.
  EXPECT_EQ(this->Lire("SELECT CPT_CODE, CPT_NOTE, CODE FROM COMPTE WHERE CODE IS NOT NULL ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|<NULL>|C'1", "512|<NULL>|C'1"}));

  Q::Delete()->From("COMPTE")->Where("CPT_LIB")->Equal(Q::Value("achats")->Insensetive())->Executer("COMPTA");
  Q::Delete()->From("COMPTE")->Where("CPT_CODE")->InList({"411", "999"})->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"512", "602"}));

  // Conditions given to the statement's WHERE, the statement itself sent: only their rows change.
  const auto maj = Q::Update()->Table("COMPTE")->ColumnSetValue("CODE", "Y");
  maj->Where("CPT_CODE")->Equal("512");
  maj->Executer("COMPTA");
  const auto suppression = Q::Delete()->From("COMPTE");
  suppression->Where("CPT_CODE")->Equal("602");
  suppression->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT CPT_CODE, CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"512|Y"}));
}

// Dates, reals and amounts written by the builder are read back as the same values; a date compared in a
// condition means the same date as the one stored.
TYPED_TEST_P(KELQueryBuilderReel, DatesEtNombres) {
  using Q = KELQueryBuilder;
  const TDateTime date = EncodeDate(2024, 3, 31) + EncodeTime(14, 5, 0, 0);
  Q::Insert()
      ->Into("ECRITURE")
      ->ColumnValue("ECR_ID", 1)
      ->ColumnValue("ECR_DATE", VarDate{date})
      ->ColumnValue("CPT_CODE", "411")
      ->ColumnValue("ECR_MONTANT", 1234.5)
      ->Executer("COMPTA");
  Q::Insert()
      ->Into("ECRITURE")
      ->ColumnValue("ECR_ID", 2)
      ->ColumnValue("ECR_DATE", VarDate{EncodeDate(2024, 4, 2)})
      ->ColumnValue("CPT_CODE", "411")
      ->ColumnValue("ECR_MONTANT", Currency::DepuisBrut(-5))
      ->Executer("COMPTA");
  // A value never given (an empty variant) stores a null, not an empty text in a date or an amount.
  Q::Insert()
      ->Into("ECRITURE")
      ->ColumnValue("ECR_ID", 3)
      ->ColumnValue("ECR_DATE", Variant())
      ->ColumnValue("CPT_CODE", "411")
      ->Executer("COMPTA");
  Q::Update()->Table("ECRITURE")->ColumnSetValue("ECR_MONTANT", Variant())->Where("ECR_ID")->Equal(3)->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT ECR_DATE, ECR_MONTANT FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"2024-03-31 14:05:00|1234.5", "2024-04-02 00:00:00|-0.0005", "<NULL>|<NULL>"}));
  Q::Delete()->From("ECRITURE")->Where("ECR_DATE")->Less(Q::Value(VarDate{EncodeDate(2024, 4, 1)}))->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT ECR_ID FROM ECRITURE ORDER BY ECR_ID"), (std::vector<std::string>{"2", "3"}));
}

// A SELECT with a join, computed columns and every clause is accepted by the engine and gives the rows it
// says, in its order.
TYPED_TEST_P(KELQueryBuilderReel, SelectComplet) {
  using Q = KELQueryBuilder;
  this->AjouterCompte("411", "Clients", true);
  this->AjouterCompte("512", "Banque", true);
  this->AjouterCompte("601", "Achats", false);
  for (int i = 1; i <= 3; ++i) {
    Q::Insert()
        ->Into("ECRITURE")
        ->Columns({"ECR_ID", "CPT_CODE", "ECR_MONTANT"})
        ->Values({i, i < 3 ? "411" : "601", 10.0 * i})
        ->Executer("COMPTA");
  }
  const auto select =
      Q::Select()
          ->Column("COMPTE.CPT_CODE")
          ->As("CODE")
          ->Column(Q::Coalesce(Q::Aggregate(aggSum, "ECRITURE.ECR_MONTANT"), 0)->As("TOTAL"))
          ->Column(Q::Case("COMPTE.CPT_ACTIF")->When(1)->Then("'oui'")->Else("'non'")->As("ACTIF"))
          ->From("COMPTE")
          ->LeftJoin(
              Q::LeftJoin("ECRITURE")->Condition(Q::JoinTerm()->Left("COMPTE.CPT_CODE")->Right("ECRITURE.CPT_CODE")))
          ->Where("COMPTE.CPT_CODE")
          ->Different("999")
          ->GroupBy()
          ->Columns({"COMPTE.CPT_CODE", "COMPTE.CPT_ACTIF"})
          ->Having()
          ->Expression(Q::Aggregate()->Count("*")->Condition(opGreaterOrEqual, 1))
          ->Union(Q::Select()
                      ->Column("'TOUS'")
                      ->Column(Q::Aggregate()->Sum("ECR_MONTANT"))
                      ->Column("'-'")
                      ->From("ECRITURE"),
                  utUnionAll)
          ->OrderBy()
          ->Column("TOTAL", srDesc)
          ->Column("CODE", srAsc);
  EXPECT_EQ(this->Banc.Lignes(select),
            (std::vector<std::string>{"TOUS|60|-", "411|30|oui", "601|30|non", "512|0|oui"}));
  // Through the engine itself.
  EXPECT_NO_THROW(select->Executer("COMPTA"));
}

// A like list reaches the rows like any of its patterns; a not-like list the rows like none of them, so a
// delete through it keeps every row that one of the patterns names.
TYPED_TEST_P(KELQueryBuilderReel, ListesLike) {
  using Q = KELQueryBuilder;
  this->AjouterCompte("401", "Fournisseurs", true);
  this->AjouterCompte("411", "Clients", true);
  this->AjouterCompte("512", "Banque", true);
  this->AjouterCompte("601", "Achats", true);
  Q::Delete()->From("COMPTE")->Where("CPT_LIB")->NotLike(TStringList{"Four", "Cli"}, loStarting)->And("CPT_CODE")
      ->Different("601")->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401", "411", "601"}));
  Q::Delete()->From("COMPTE")->Where("CPT_LIB")->Like(TStringList{"Four", "Ach"}, loStarting)->Executer("COMPTA");
  EXPECT_EQ(this->Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"411"}));
}

REGISTER_TYPED_TEST_SUITE_P(KELQueryBuilderReel, EcrituresReelles, DatesEtNombres, SelectComplet, ListesLike);

}  // namespace kel
