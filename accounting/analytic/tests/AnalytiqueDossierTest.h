// The dossier fixture of the analytic tests on the stores of each program: parameters, sections, accounts,
// keys, one-line entries and their analytic rows written straight into the open dossier.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Fills the open dossier with small accounting data and reads it back as text for the tests to
// compare. Parameters go through the dossier's own table object, while the other rows are inserted
// by SQL. Entries come before the analytic rows that share their line code, and the readers sort
// their rows so that whole lists can be compared.
class AnalytiqueDossier : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    // Edits the dossier's shared table object, so code reading a parameter through that object
    // sees the new value without a reload.
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // The texts go between quotes unescaped, so codes and labels must hold no apostrophe.
  static void Section(const char* N1, const char* N2, const char* N3, const char* Lib) {
    Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('%s', '%s', '%s', '%s')", N1, N2, N3,
               Lib));
    // The insert bypasses the table object, which could otherwise keep showing the rows it had
    // before.
    Rafraichir();
  }
  static void Rafraichir() {
    TKELTable* t = DataModuleBDDCompta().TableSECTION_ANA();
    if (t->Active()) KELBdd::RafraichirTables({t});
  }
  static std::vector<std::string> Sections() {
    return Lignes("SELECT SEC_N1, SEC_N2, SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1, SEC_N2, SEC_N3");
  }
  // Cle may be empty for an account without a key; the account is always open to analytic
  // accounting ('O').
  static void Compte(const char* Code, const char* Cle) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL, CR_CODE) VALUES ('%s', 'Compte', 'O', FALSE, "
               "'%s')",
               Code, Cle));
  }
  static void Cle(const char* Code, bool Auto, const std::vector<std::pair<const char*, double>>& Parts) {
    Sql(Format("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES ('%s', 'Clé', %s)", Code,
               Auto ? "TRUE" : "FALSE"));
    // Incremented before use, so three parts are numbered 1, 2, 3 in the order given; an empty
    // list leaves a key without lines.
    int ordre = 0;
    for (const auto& [section, pourcentage] : Parts)
      Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) "
                 "VALUES ('%s', %d, '%s', '', '', %s)",
                 Code, ++ordre, section, KELValSQL::Double(pourcentage).c_str()));
  }
  // An entry of one line dated A-M-J.
  static void Ligne(int32_t Code, const char* Compte, int A, int M, int J, double Debit, double Credit,
                    const char* Monnaie = "E", double Taux = 1) {
    // The date is shared out: for 2024, 3, 31 the entry holds year 2024 and month 3, the line
    // holds day 31. Code serves as both entry and line code.
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, 'OD', %d, %d, '%s')",
               Code, A, M, Monnaie));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, "
               "LE_TAUX) VALUES (%d, %d, 1, '%s', %d, %s, %s, %s)",
               Code, Code, Compte, J, KELValSQL::Double(Debit).c_str(), KELValSQL::Double(Credit).c_str(),
               KELValSQL::Double(Taux).c_str()));
  }
  // Pivot amounts repeat the original ones, as at a rate of 1. Each call adds a row, so two calls
  // with one LeCode split that line over two sections.
  static void Split(int32_t LeCode, const char* N1, double Debit, double Credit) {
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, "
               "ANA_CRE_PIV) VALUES (%d, '%s', '', '', %s, %s, %s, %s)",
               LeCode, N1, KELValSQL::Double(Debit).c_str(), KELValSQL::Double(Credit).c_str(),
               KELValSQL::Double(Debit).c_str(), KELValSQL::Double(Credit).c_str()));
  }
  // "LE_CODE|N1|debit|credit|pivot debit|pivot credit" of every split row, by line then row.
  static std::vector<std::string> Splits() {
    // ANA_CODE settles the order of rows sharing a line, such as the two B rows of 90 and 20.
    return Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE "
                  "ORDER BY LE_CODE, ANA_CODE");
  }
};

}  // namespace kel
