// A small dossier of customer accounts for the reminder tests: journals, accounts with their reminder level,
// threshold and third parties, entries with their due dates, on the store the test asks for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// Fills the accounting store by direct SQL and reads the outcome back as strings that compare
// easily. SetUp empties seven tables and adds four journals; a test then calls Client, Ecriture
// and, where due dates matter, Echeance, runs the selection and checks Travail. Ecriture derives
// the code of each line, and Echeance needs that code to attach a due date. Redirected messages
// gather in Messages for the test to check.
struct TLigneTest {
  std::string Compte;
  int Jour = 10;
  double Debit = 0, Credit = 0;
  // Tests fill this struct by position, so the field order matters: {"CDUPONT", 2, 999, 0, "P4",
  // "", "AA"} is day 2, debit 999, piece P4, no settlement mode, lettering AA.
  std::string Piece = "P1", Regl = "", Let = "";
};

class TRelanceTest : public TDossierOuvertMagasinTest {
protected:
  TRelanceTest() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // This return leaves only this SetUp, so a derived fixture must test Ouvert() again before it
    // touches the store.
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"JOURNAL", "COMPTE", "TIERS", "ECHEANCE", "LIGNE_ECRITURE", "ECRITURE", "LETTRE"}) Sql(std::string("DELETE FROM ") + t);
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"BQ", 3}, {"SI", 5}, {"AN", 0}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", %d, \"O\")", code, code, nature));
  }
  void TearDown() override {
    // The redirection set in SetUp captures this, so it has to be cleared before the fixture is
    // destroyed.
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::string T(const std::string& v) { return KELValSQLJet::Instance().Texte(v); }
  // A customer account and, unless RS is empty, its third party.
  static void Client(const std::string& Code, const std::string& Lib, int Niveau = 1, double Seuil = 0, const std::string& RS = "-",
                     const std::string& Regroup = "", const std::string& Mail = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_NIV_REL, CPT_SEUIL_REL, CPT_REGROUP_EC, CPT_COL) VALUES "
               "(%s, %s, \"C\", %d, %s, %s, FALSE)",
               T(Code), T(Lib), Niveau, KELValSQL::Double(Seuil), T(Regroup)));
    // "-" means the third party takes the account's label; an empty RS writes no TIERS row, and
    // Mail is then ignored.
    if (!RS.empty()) Tiers(Code, RS == "-" ? Lib : RS, Mail);
  }
  // Can be called again for an account that Client already gave a third party, which is how a test
  // gets an account with two.
  static void Tiers(const std::string& Compte, const std::string& RS, const std::string& Mail = "") {
    Sql(Format("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_TYPE_REL, TIER_ADR_EMAIL, TIER_TITRE) VALUES (%s, %s, \"M\", %s, \"Monsieur\")",
               T(Compte), T(RS), T(Mail)));
  }
  static void Ecriture(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TLigneTest>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", %d, %d, \"E\")", Code, Jnl,
               Annee, Mois));
    int ordre = 0;
    for (const TLigneTest& l : Lignes) {
      ++ordre;
      const std::string d = KELValSQL::Double(l.Debit), c = KELValSQL::Double(l.Credit);
      // The line code is Code * 10 + ordre, so the second line of entry 2 is 22. An eleventh line
      // in entry 1 would get 21, the code of entry 2's first line.
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_REGL, LE_LET_PARTIEL) VALUES (%d, %d, %d, %d, %s, %s, %s, %s, %s, %s, %s, %s, "
                 "%s, FALSE)",
                 Code * 10 + ordre, Code, ordre, l.Jour, T(l.Compte), d, c, d, c, T(l.Piece), T("Ligne " + l.Piece), T(l.Let),
                 T(l.Regl)));
    }
  }
  // LeCode is a code built by Ecriture, such as 11 for the first line of entry 1. Montant is
  // stored with its sign, so the schedule of a credit note is passed as a negative amount.
  static void Echeance(int LeCode, TDateTime Date, double Montant, const std::string& Regl) {
    Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL) VALUES (%d, %s, %s, %s)", LeCode,
               KELValSQLJet::Instance().LaDate(Date), KELValSQL::Double(Montant), T(Regl)));
  }
  // TMP_RELANCE in its account and date order: "account debit credit due-date".
  static std::vector<std::string> Travail() {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT * FROM TMP_RELANCE ORDER BY CPT_CODE, ECR_DATE, DATE_ECH, NUMERO");
    for (q->First(); !q->Eof(); q->Next()) {
      // A null due date becomes 0 and is left out of the text: "CDUPONT 100,00 0,00" without one,
      // "CDUPONT 100,00 0,00 10/04/2024" with one.
      const TDateTime e = q->FieldByName("DATE_ECH").IsNull() ? 0 : q->FieldByName("DATE_ECH").AsDateTime();
      lu.push_back(Trim(q->FieldByName("CPT_CODE").AsString()) + " " + FloatToStrFixe(q->FieldByName("DEBIT").AsFloat(), 2) + " " +
                   FloatToStrFixe(q->FieldByName("CREDIT").AsFloat(), 2) + (e < 1 ? std::string() : " " + DateToStr(e)));
    }
    return lu;
  }

  std::vector<std::string> Messages;
};

}  // namespace kel
