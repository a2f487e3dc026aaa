// The dossier of the reconciliation tests: a chart, the journals AN (opening), VT (sales), BQ (bank journal of
// 512000) and CA (treasury journal on 512000, not a bank journal), and entries written straight into the store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Puts known accounts, journals and entries into a dossier by plain SQL, so a test can work out
// the expected codes and amounts by hand. The constructor lays down the chart and journals; a test
// then posts with Ecriture and Histo, runs the code under test and reads the result back with Ids,
// Marque or Lignes. The fixture declares no data member: what it shares with the tested code is
// the content of the store.
inline Currency E(double Montant) { return Currency::DepuisDouble(Montant); }
// The day comes first and the year defaults to 2024: Jour(31, 3) is 31 March 2024.
inline TDateTime Jour(int J, int M, int A = 2024) { return EncodeDate(A, M, J); }

// Sides are two unsigned amounts: {"401000", 200, 0} is a debit of 200. Keeping the entry balanced
// is up to the caller.
struct TL {
  const char* Compte;
  double Debit;
  double Credit;
};

class TDossierRapprochement : public TDossierOuvertMagasinTest {
protected:
  TDossierRapprochement() : TDossierOuvertMagasinTest({aCompta}) {
    // The inserts below need the accounting database, so they are skipped when the dossier did not
    // open.
    if (!Ouvert()) return;
    for (const char* c : {"512000", "512100", "411000", "401000", "706000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('%s', 'Compte %s', 'O')", c, c));
    // BQ and CA share nature 3 and account 512000 and differ only in type, B against P, so a test
    // can tell whether code recognises a bank journal by its type.
    for (const auto& [code, nature, type, cf0] : std::vector<std::tuple<const char*, int, const char*, const char*>>{
             {"AN", 0, "P", ""}, {"VT", 2, "P", ""}, {"BQ", 3, "B", "512000"}, {"CA", 3, "P", "512000"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES ('%s', 'Journal %s', "
                 "%d, '%s', '%s')",
                 code, code, nature, type, cf0));
  }

  static void Sql(const std::string& R, const char* Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, R); }
  static std::vector<std::string> Lignes(const std::string& R) { return LignesRequete(R, "DB_D_COMPTA"); }
  // One column of the dossier parameters.
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    KELBdd::EditerEnreg(t);
    t.FieldByName(Champ).SetValue(Valeur);
    KELBdd::ValiderEnreg(t);
  }

  // One entry, line codes Code*10 + 1, 2, ...
  static void Ecriture(int Code, const char* Journal, TDateTime Date, std::vector<TL> L, const char* Ref = nullptr) {
    // Year and month are stored on the entry and only the day on its lines; a line's full date
    // needs both tables.
    int a, m, j;
    DecodeDate(Date, a, m, j);
    const KELValSQL& sql = KELValSQLJet::Instance();
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (%d, '%s', %d, "
               "%d, %s, 'E')",
               Code, Journal, a, m, Ref ? sql.Texte(Ref) : "NULL"));
    int ordre = 0;
    for (const TL& l : L) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_DEB_ORG, LE_CRE_ORG, LE_PIECE, LE_LIB, LE_RAPP, RBQ_CODE) VALUES (%d, %d, %d, '%s', %d, %s, %s, %s, "
                 "%s, 'P%d', 'Ligne %d', %s, 0)",
                 Code * 10 + ordre, Code, ordre, l.Compte, j, KELValSQL::Monnaie(E(l.Debit)),
                 KELValSQL::Monnaie(E(l.Credit)), KELValSQL::Monnaie(E(l.Debit)), KELValSQL::Monnaie(E(l.Credit)), Code,
                 Code * 10 + ordre, sql.LaDate(0)));
    }
  }
  static void Histo(int Code, const char* Journal, TDateTime Date, std::vector<TL> L) {
    int a, m, j;
    DecodeDate(Date, a, m, j);
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON) VALUES (%d, '%s', %d, %d, "
               "'E')",
               Code, Journal, a, m));
    int ordre = 0;
    for (const TL& l : L) {
      ++ordre;
      Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, CPT_CODE, HLE_JOUR, HLE_DEB_PIV, "
                 "HLE_CRE_PIV, HLE_DEB_ORG, HLE_CRE_ORG, HLE_LIB, HLE_RAPP, RBQ_CODE) VALUES (%d, %d, %d, '%s', %d, %s, "
                 "%s, %s, %s, 'Histo %d', %s, 0)",
                 Code * 10 + ordre, Code, ordre, l.Compte, j, KELValSQL::Monnaie(E(l.Debit)),
                 KELValSQL::Monnaie(E(l.Credit)), KELValSQL::Monnaie(E(l.Debit)), KELValSQL::Monnaie(E(l.Credit)),
                 Code * 10 + ordre, KELValSQLJet::Instance().LaDate(0)));
    }
  }
  // "id:debit-credit" of the work lines, in date order.
  static std::vector<std::string> Ids(const TRapprochementBancaire& R) {
    std::vector<std::string> v;
    for (const TLigneRapp& l : R.Lignes()) v.push_back(l.Id + ":" + CurrToStr(l.Montant()));
    return v;
  }
  // "LE_RAPP is a date|RBQ_CODE" of a current line.
  static std::string Marque(int LeCode, const char* Prefixe = "") {
    // "H" switches both the table and its column names to the history, LE_CODE becoming HLE_CODE;
    // "?" means no such line.
    const std::string p = Prefixe;
    const std::vector<std::string> l = Lignes(Format("SELECT %sLE_RAPP, RBQ_CODE FROM %sLIGNE_ECRITURE WHERE %sLE_CODE = %d",
                                                     p, p == "H" ? "HISTO_" : "", p, LeCode));
    return l.empty() ? "?" : l.front();
  }
};


}  // namespace kel
