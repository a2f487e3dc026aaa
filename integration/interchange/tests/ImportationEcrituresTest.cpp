// The entry import of the accounting importer on a real dossier (firm "1", dossier "D1", exercise 2024 in
// euros): history entries balanced on "471", the header errors and locks of a group, lines moved to
// the exercise start, due dates, approvals, notes and URLs, analytic splits, incomplete lettering groups, the
// documents without a document store. The realistic file imported twice and the unbalanced entry of the
// current exercise run on every store (ImportationMagasinsTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/U_IntErreurs.h"
#include "integration/interchange/tests/ImportationTestOutils.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "foundation/KELParametre.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

double D(int Annee, int Mois, int Jour) { return EncodeDate(Annee, Mois, Jour); }

// An entry line: journal, date, account, amount in hundredths, debit/credit code, and more fields.
std::string Ligne(const std::string& Jnl, TDateTime Date, const std::string& Compte, int64_t Centimes, int64_t DC, std::initializer_list<std::pair<const char*, TValeurChamp>> Autres = {},
                  char Type = '2') {
  TLigneIN ligne(lit2);
  ligne.ValoriserChamp("INT_JAL", Jnl);
  ligne.ValoriserChamp("INT_DAT", Date);
  ligne.ValoriserChamp("INT_CPT", Compte);
  ligne.ValoriserChamp("INT_MT", Centimes);
  ligne.ValoriserChamp("INT_DC", DC);
  ligne.ValoriserChamp("INT_LIB", std::string("Libellé ") + Compte);
  Valoriser(ligne, Autres);
  std::string texte = ligne.ValeurLigne();
  texte[0] = Type;
  return texte;
}

class TImportationEcritures : public TDossierOuvertTest {
protected:
  TImportationEcritures() {
    Parametre("PAR_LONG_CPT", 6);
    ParametreCabinet("CAB_CPT09", "1");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 2)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
    Rafraichir(Compta().TableJOURNAL());
  }

  std::string EcrireFichier(const std::vector<std::string>& Lignes, const std::string& Nom = "in/1D1in") {
    const std::string chemin = Chemin(Nom);
    fs::create_directories(fs::path(chemin).parent_path());
    TEcrivainIN ecrivain(chemin, false);
    for (const std::string& l : Lignes) ecrivain.EcrireLigne(l);
    ecrivain.Fermer();
    return chemin;
  }
  void Importer(const std::vector<std::string>& Lignes) {
    TImportationComptaVelta imp;
    imp.SetFichier(EcrireFichier(Lignes));
    imp.SetErreurs(&Erreurs);
    imp.Executer();
  }
  bool Contient(const std::string& Texte) const { return ListeContient(Erreurs, Texte); }
  std::string Rapport() const { return TexteListe(Erreurs); }

  TListeErreurs Erreurs;
};

// ---- Balancing ---------------------------------------------------------------------------------------------------

TEST_F(TImportationEcritures, EcritureDHistoriqueEquilibreeAuPremierJour) {
  // The last line has no closing "3": the end of the file closes the entry.
  Importer({"1", Ligne("VT", D(2023, 6, 15), "G411000", 10000, 0, {}, 'H'), Ligne("VT", D(2023, 6, 20), "G706000", 9000, 1, {}, 'H')});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, HLE_JOUR, HLE_DEB_ORG, HLE_CRE_ORG FROM HISTO_LIGNE_ECRITURE ORDER BY HLE_CODE"),
            (std::vector<std::string>{"411000|15|100|0", "706000|20|0|90", "471|1|0|10"}));
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
  EXPECT_TRUE(Contient("    - 2 lignes d'historique (N-x)")) << Rapport();
  // The archived balances of the closed exercise are rebuilt from the history lines.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, ARC_ANNEE, ARC_MOIS, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411000|2023|12|100|0", "471|2023|12|0|10", "706000|2023|12|0|90"}));
}

// The report names each entry it balanced: its journal, its period and its first line, after the count, the amount
// in the money format.
TEST_F(TImportationEcritures, EcrituresReequilibreesNommeesDansLeCompteRendu) {
  Importer({"1", Ligne("VT", D(2023, 6, 15), "G411000", 10000, 0, {}, 'H'), Ligne("VT", D(2023, 6, 20), "G706000", 9000, 1, {}, 'H'),
            "3", "1", Ligne("VT", D(2024, 3, 10), "G411000", 5000, 0), Ligne("VT", D(2024, 3, 10), "G706000", 5000, 1), "3",
            "1", Ligne("AC", D(2024, 4, 2), "G607000", 4000, 0), Ligne("AC", D(2024, 4, 2), "G401000", 104000, 1), "3"});
  const TStringList& l = Erreurs.Lignes();
  const auto compte = std::find(l.begin(), l.end(), "Ajout de 2 lignes de rééquilibrage d'écriture.");
  ASSERT_NE(compte, l.end()) << Rapport();
  ASSERT_GE(l.end() - compte, 3) << Rapport();
  EXPECT_EQ(TStringList(compte + 1, compte + 3),
            (TStringList{"    - écriture du journal VT de 06/2023 (ligne 2) : 10,00 au crédit du compte 471",
                         "    - écriture du journal AC de 04/2024 (ligne 10) : 1 000,00 au débit du compte 471"}))
      << Rapport();
}

// ---- Header errors, locks, moved lines -------------------------------------------------------------------------------

TEST_F(TImportationEcritures, ErreursDEnTete) {
  struct TCas {
    std::string Ligne;
    const char* Message;
  };
  const std::vector<TCas> cas = {
      {Ligne("", D(2024, 3, 15), "G411000", 100, 0), "ligne 2: Le code journal ne peut être une chaîne vide !"},
      {Ligne("VT", D(2024, 3, 15), "G411000", 100, 0, {{"INT_DEVISE", std::string("F")}}),
       "ligne 2: Impossible de remonter des lignes en Francs !"},
  };
  for (const TCas& c : cas) {
    Erreurs.Vider();
    Importer({"1", c.Ligne, "3"});
    EXPECT_TRUE(Contient(c.Message)) << Rapport();
    EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  }
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
}

TEST_F(TImportationEcritures, VerrousSignalesUneFoisParGroupe) {
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 31)) +
      " WHERE JNL_CODE = 'AC'");
  Rafraichir(Compta().TableJOURNAL());
  Importer({"1", Ligne("AC", D(2024, 3, 15), "G607000", 100, 0), Ligne("AC", D(2024, 3, 15), "0DUPONT", 100, 1), "3",
            Ligne("AC", D(2024, 4, 10), "G607000", 100, 0), "3",
            "1", Ligne("VT", D(2027, 1, 1), "G706000", 100, 1), "3", Ligne("VT", D(2027, 1, 1), "G706000", 100, 1), "3"});
  EXPECT_TRUE(Contient("ligne 2: Une écriture correspond à la date de blocage du journal AC!")) << Rapport();
  // Within the group the later entries are refused silently, even one after the lock date.
  EXPECT_FALSE(Contient("ligne 3: Une écriture")) << Rapport();
  EXPECT_FALSE(Contient("ligne 5: Une écriture")) << Rapport();
  EXPECT_TRUE(Contient("ligne 8: La date d'écriture est supérieure à la fin d'exercice N+1 !")) << Rapport();
  EXPECT_FALSE(Contient("ligne 10: La date")) << Rapport();
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
}

// The company's own access refuses the entries up to the date its firm locked (the lock date itself included):
// the first of a group reports, the rest of the group goes silently, the next group posts. The firm's collaborator
// works under no such lock.
TEST_F(TImportationEcritures, VerrouDeLAccesEntreprise) {
  Parametre("PAR_DATE_BLOC_ENT", D(2024, 3, 31));
  // The import is one of the functions open to a company's own access.
  Sql("DELETE FROM INST_FONCTION WHERE FONC_CODE = 'TRST'", "DB_C_COMMUN");
  Sql("INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES ('TRST', TRUE)", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableINST_FONCTION());
  const std::vector<std::string> fichier = {
      "1", Ligne("VT", D(2024, 3, 31), "0DUPONT", 100, 0), Ligne("VT", D(2024, 3, 31), "G706000", 100, 1), "3",
      Ligne("VT", D(2024, 4, 2), "0DUPONT", 200, 0), Ligne("VT", D(2024, 4, 2), "G706000", 200, 1), "3",
      "1", Ligne("VT", D(2024, 4, 1), "0DUPONT", 300, 0), Ligne("VT", D(2024, 4, 1), "G706000", 300, 1), "3"};
  Importer(fichier);
  EXPECT_FALSE(Contient("bloqué")) << Rapport();
  EXPECT_EQ(Lignes("SELECT ECR_MOIS FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"3", "4", "4"}));

  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Rafraichir(Compta().TableECRITURE());
  Erreurs.Vider();
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  Importer(fichier);
  EXPECT_TRUE(Contient("ligne 2: le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au "
                       "31/03/2024 sur le journal VT!"))
      << Rapport();
  EXPECT_FALSE(Contient("ligne 5:")) << Rapport();
  EXPECT_EQ(Lignes("SELECT ECR_MOIS, LE_JOUR, LE_DEB_ORG FROM ECRITURE AS E INNER JOIN LIGNE_ECRITURE AS L ON "
                   "L.ECR_CODE = E.ECR_CODE WHERE L.LE_DEB_ORG <> 0"),
            std::vector<std::string>{"4|1|3"})
      << Rapport();
}

// An entry in a foreign currency without its own rate takes the day's parity of that currency: the latest rate
// on or before its date (the multiplier, or the divisor when the dossier's rates divide), its pivot amounts
// converted by it.
TEST_F(TImportationEcritures, TauxDuJourDesEcrituresEnDevise) {
  Parametre("PAR_MULTI_DEVISE", true);
  for (const auto& [jour, multiplie, divise] : {std::tuple{1, "0.5", "2"}, std::tuple{20, "0.25", "4"}})
    Sql(Format("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) "
               "VALUES ('D', DATESERIAL(2024, 3, %d), %s, %s)",
               jour, multiplie, divise),
        "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TablePARITES_JOUR());
  const auto ligne = [](int Jour, const char* Compte, int64_t Centimes, int64_t DC) {
    // The rate field (12 characters after the 517th) left blank, as the file writers leave it.
    std::string texte = Ligne("VT", D(2024, 3, Jour), Compte, Centimes, DC, {{"INT_DEVISE", std::string("D")}});
    return texte.replace(517, 12, 12, ' ');
  };
  for (const bool diviser : {false, true}) {
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Rafraichir(Compta().TableECRITURE());
    Parametre("PAR_MULTI_DEVISE_DIV", diviser);
    Erreurs.Vider();
    Importer({"1", ligne(15, "0DUPONT", 10000, 0), ligne(15, "G706000", 10000, 1), "3", "1",
              ligne(25, "0DUPONT", 10000, 0), ligne(25, "G706000", 10000, 1), "3"});
    EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
    EXPECT_EQ(Lignes("SELECT ECR_MON, LE_TAUX, LE_DEB_ORG, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE AS E INNER JOIN "
                     "LIGNE_ECRITURE AS L ON L.ECR_CODE = E.ECR_CODE ORDER BY L.LE_CODE"),
              diviser ? (std::vector<std::string>{"D|2|100|50|0", "D|2|0|0|50", "D|4|100|25|0", "D|4|0|0|25"})
                      : (std::vector<std::string>{"D|0,5|100|50|0", "D|0,5|0|0|50", "D|0,25|100|25|0",
                                                  "D|0,25|0|0|25"}))
        << Rapport();
  }
}

// The account-code length read once for the entries that follow one another is read again after a dossier record
// has changed it: the codes of the first entry are cut or padded to 6, those of the second to 8.
TEST_F(TImportationEcritures, LongueurDesComptesRelueApresLeDossier) {
  const std::string dossier = Enreg(lit6, {{"IND_NUM", std::string("D1")}, {"IND_DOS_CODE", std::string("D1")},
                                           {"IND_NOM_RS", std::string("Dossier")}, {"IND_DEX", D(2024, 1, 1)},
                                           {"IND_FEX", D(2024, 12, 31)}, {"IND_LONG", int64_t{8}}});
  Importer({"1", Ligne("VT", D(2024, 3, 15), "G411", 100, 0), Ligne("VT", D(2024, 3, 15), "G70600000", 100, 1), "3",
            dossier, "1", Ligne("VT", D(2024, 4, 15), "G411", 100, 0),
            Ligne("VT", D(2024, 4, 15), "G70600000", 100, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"411000", "706000", "41100000", "70600000"}))
      << Rapport();
}

TEST_F(TImportationEcritures, EcritureAnterieureDeplaceeAuDebutDExercice) {
  Importer({"1", Ligne("VT", D(2023, 12, 15), "G411000", 5000, 0), Ligne("VT", D(2023, 12, 20), "G706000", 5000, 1), "3"});
  EXPECT_EQ(Lignes("SELECT ECR_ANNEE, ECR_MOIS FROM ECRITURE"), std::vector<std::string>{"2024|1"});
  EXPECT_EQ(Lignes("SELECT LE_JOUR FROM LIGNE_ECRITURE ORDER BY LE_CODE"), (std::vector<std::string>{"1", "1"}));
  EXPECT_TRUE(Contient("La ligne d'écriture saisie initialement au 15/12/2023 sur le compte \"411000\" dans le journal "
                       "\"VT\" est déplacée au premier jour de l'exercice !"))
      << Rapport();
}

// An exercise from April: an entry of 31 March moved to its start keeps its lines (April has no 31st), and a journal
// locked before the exercise does not refuse it, nor the next entry of its group.
TEST_F(TImportationEcritures, EcritureDUnTrenteEtUnDeplaceeSurUnMoisPlusCourt) {
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const TDateTime debut = dossier.DOS_DEB_EX0, fin = dossier.DOS_FIN_EX0;
  dossier.DOS_DEB_EX0 = D(2024, 4, 1);
  dossier.DOS_FIN_EX0 = D(2025, 3, 31);
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = " + KELValSQLJet::Instance().LaDate(EncodeDate(2023, 12, 31)) + " WHERE JNL_CODE = 'VT'");
  Rafraichir(Compta().TableJOURNAL());
  Importer({"1", Ligne("VT", D(2024, 3, 31), "G411000", 5000, 0), Ligne("VT", D(2024, 3, 31), "G706000", 5000, 1), "3",
            Ligne("VT", D(2024, 5, 10), "G411000", 7000, 0), Ligne("VT", D(2024, 5, 10), "G706000", 7000, 1), "3"});
  dossier.DOS_DEB_EX0 = debut;
  dossier.DOS_FIN_EX0 = fin;
  EXPECT_FALSE(Contient("bloqu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR, L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM ECRITURE AS E "
                   "INNER JOIN LIGNE_ECRITURE AS L ON L.ECR_CODE = E.ECR_CODE ORDER BY L.LE_CODE"),
            (std::vector<std::string>{"2024|4|1|411000|50|0", "2024|4|1|706000|0|50", "2024|5|10|411000|70|0",
                                      "2024|5|10|706000|0|70"}));
  EXPECT_TRUE(Contient("La ligne d'écriture saisie initialement au 31/03/2024 sur le compte \"411000\" dans le journal "
                       "\"VT\" est déplacée au premier jour de l'exercice !"))
      << Rapport();
}

TEST_F(TImportationEcritures, ReferencesMarquesEtStatutDEnTete) {
  const auto premiere = [](std::initializer_list<std::pair<const char*, TValeurChamp>> Champs) {
    return Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0, Champs);
  };
  const std::string marque = std::to_string('B' * 16777216 + 'A' * 65536 + 'D');
  struct TCas {
    std::string Ligne;
    std::string Attendu;  // ECR_REF|ECR_GED|ECR_EXT|ECR_STATUT|ECR_EIC (a zero mark is not written)
  };
  const std::vector<TCas> cas = {
      // Characters 1, 2 and 4 of the mark make ECR_EIC; character 3 set to "1" makes a reversal.
      {premiere({{"INT_EIC", std::string("AB1D")}}), "||True|1|" + marque},
      // The reference keeps the padded mark; the store drops its trailing blank.
      {premiere({{"INT_EIC", std::string("C$1234567")}}), "C$1234567||True|1|" + std::to_string('$' * 16777216 + 'C' * 65536 + '2')},
      {premiere({{"INT_REF", std::string("GED;123")}, {"INT_ECR_GED", std::string("GED;9")}}), "|GED;123|False|1|"},
      {premiere({{"INT_REF", std::string("RUZ-1")}, {"INT_ECR_GED", std::string("GED;9")}}), "RUZ-1|GED;9|False|1|"},
      {premiere({{"INT_REF", std::string("RUZ-1")}}), "|RUZ-1|False|1|"},
      {premiere({{"INT_REF", std::string("@JAFO")}}), "||False|2|"},
      // An accented letter is one character: the third is still the reversal marker, "é" weighs its own code.
      {premiere({{"INT_EIC", std::string("éB1D")}}), "||True|1|" + std::to_string('B' * 16777216 + 0xE9 * 65536 + 'D')},
  };
  for (const TCas& c : cas) {
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Importer({"1", c.Ligne, Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), "3"});
    EXPECT_EQ(Lignes("SELECT ECR_REF, ECR_GED, ECR_EXT, ECR_STATUT, ECR_EIC FROM ECRITURE"),
              std::vector<std::string>{c.Attendu})
        << Rapport();
  }
}

// An entry-reference record deletes the entries of its month whose reference is its text beginning with "C$", their
// lines taken off the balance; another month, another reference or a reference without "C$" keep theirs.
TEST_F(TImportationEcritures, EnregistrementReferenceEffaceLesEcrituresDuMois) {
  const auto ecriture = [](TDateTime Date, const char* Reference, int64_t Centimes) {
    return std::vector<std::string>{Ligne("VT", Date, "G411000", Centimes, 0, {{"INT_EIC", std::string(Reference)}}),
                                    Ligne("VT", Date, "G706000", Centimes, 1), "3"};
  };
  std::vector<std::string> fichier = {"1"};
  for (const auto& e : {ecriture(D(2024, 3, 10), "C$R1", 10000), ecriture(D(2024, 4, 12), "C$R1", 2000),
                        ecriture(D(2024, 3, 15), "C$R2", 300), ecriture(D(2024, 3, 20), "AB1D", 40)})
    fichier.insert(fichier.end(), e.begin(), e.end());
  Importer(fichier);
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"4"}) << Rapport();
  ASSERT_EQ(Lignes("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"123,4"});

  Erreurs.Vider();
  Importer({Ligne("VT", D(2024, 3, 1), "", 0, 0, {{"INT_EIC", std::string("C$R1")}}, '5'),
            Ligne("VT", D(2024, 3, 1), "", 0, 0, {{"INT_EIC", std::string("AB1D")}}, '5')});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT ECR_MOIS, ECR_REF FROM ECRITURE ORDER BY ECR_MOIS, ECR_REF"),
            (std::vector<std::string>{"3|", "3|C$R2", "4|C$R1"}))
      << Rapport();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"6"});
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"23,4"});
}

// ---- Lines and sub-records ---------------------------------------------------------------------------------------

// Each line keeps its own revision mark: characters 5 to 10 of INT_EIC followed by INT_EICCCP, or INT_RESAZ
// when given.
TEST_F(TImportationEcritures, MarqueDeRevisionDeChaqueLigne) {
  Importer({"1",
            Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0,
                  {{"INT_EIC", std::string("AB1D567890")}, {"INT_EICCCP", std::string("XY")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 800, 1, {{"INT_RESAZ", std::string("RZ1")}}),
            Ligne("VT", D(2024, 3, 10), "G445710", 200, 1,
                  {{"INT_EIC", std::string("AB1D000042")}, {"INT_EICCCP", std::string("Q")}}),
            // Characters, not bytes: the accented letter of the mark is kept whole.
            Ligne("VT", D(2024, 3, 10), "G606000", 100, 0, {{"INT_EIC", std::string("AB1Dé67890")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 100, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT LE_INFOS_EIC FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"567890XY", "RZ1", "000042Q", "é67890", ""}))
      << Rapport();
}

TEST_F(TImportationEcritures, EcheancesApprobationsNotesEtUrls) {
  const std::string echeance = Enreg(litE, {{"INE_DAT", D(2024, 4, 15)}, {"INE_MT", int64_t{12000}}});
  Importer({"1",
            Ligne("VT", D(2024, 3, 15), "0DUPONT", 12000, 0, {{"INT_ECH", D(2024, 4, 15)}}),
            echeance,  // the line's own due date: not added again
            echeance,  // a second one: added
            Enreg(litBAP, {{"BAP_DATE_VALIDATION", D(2024, 3, 20)}, {"BAP_AUTOMATIQUE", std::string("1")},
                           {"BAP_VALIDATEUR", std::string("JD")}}),
            Enreg(litL, {{"INL_EL", std::string("L")}, {"INL_NOTE", std::string("Un'CRLF'Deux")}}),
            Enreg(litU, {{"INU_EL", std::string("E")}, {"INU_URL", std::string("https://exemple.fr/f.pdf")}}),
            Enreg(litBAP, {{"BAP_DATE_VALIDATION", D(2024, 3, 21)}, {"BAP_AUTOMATIQUE", std::string("X")}}),
            Ligne("VT", D(2024, 3, 15), "G706000", 12000, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT ECH_MONTANT FROM ECHEANCE ORDER BY ECH_CODE"), (std::vector<std::string>{"120", "120"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BAP_BAE"), std::vector<std::string>{"1"});
  EXPECT_TRUE(Compta().TablePARAMETRE()->FieldByName("PAR_URL_PIECE").AsBoolean());
  // An approval that is neither "0" nor "1" fails that record only; the entry is stored with its other lines.
  EXPECT_TRUE(Contient("Erreur constatée (ligne ignorée):")) << Rapport();
  EXPECT_TRUE(Contient("ligne 8: ")) << Rapport();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_FALSE(Contient("rééquilibrage"));
}

// The due dates of a customer line in credit on a sales journal are negated, those of its debit line are not;
// an approval after a line with two due dates goes to the second one, after a line without any to the line.
TEST_F(TImportationEcritures, SigneDesEcheancesEtCibleDeLApprobation) {
  const auto echeance = [](int Jour, int64_t Centimes) {
    return Enreg(litE, {{"INE_DAT", D(2024, 4, Jour)}, {"INE_MT", Centimes}});
  };
  const std::string bap = Enreg(litBAP, {{"BAP_DATE_VALIDATION", D(2024, 3, 20)}, {"BAP_AUTOMATIQUE", std::string("0")},
                                         {"BAP_VALIDATEUR", std::string("JD")}});
  Importer({"1", Ligne("VT", D(2024, 3, 15), "0DUPONT", 5000, 1), echeance(10, 2000), echeance(20, 3000), bap,
            Ligne("VT", D(2024, 3, 15), "0MARTIN", 9000, 0), echeance(25, 9000),
            Ligne("VT", D(2024, 3, 15), "G706000", 4000, 1), bap, "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, E.ECH_MONTANT FROM ECHEANCE AS E INNER JOIN LIGNE_ECRITURE AS L ON L.LE_CODE = "
                   "E.LE_CODE ORDER BY E.ECH_CODE"),
            (std::vector<std::string>{"C0DUPONT|-20", "C0DUPONT|-30", "C0MARTIN|90"}));
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, E.ECH_MONTANT FROM (BAP_BAE AS B LEFT JOIN ECHEANCE AS E ON E.ECH_CODE = "
                   "B.ECH_CODE) LEFT JOIN LIGNE_ECRITURE AS L ON L.LE_CODE = B.LE_CODE ORDER BY B.BAP_BAE_CODE"),
            (std::vector<std::string>{"|-30", "706000|"}));
}

// A file longer than the stretch after which the entry tables drop their stored rows: the links queued for
// entries on both sides of a flush all reach the dossier, and the data module's tables come back holding
// every entry, browsable again.
TEST_F(TImportationEcritures, LongFichierLiensEtTablesDEcritures) {
  std::vector<std::string> lignes{"1"};
  const int nb = 1003;
  for (int i = 1; i <= nb; ++i) {
    lignes.push_back(Ligne("VT", D(2024, 3, 1 + i % 28), "0DUPONT", 100 + i, 0));
    if (i == 1 || i == 600 || i == nb)
      lignes.push_back(Enreg(litU, {{"INU_EL", std::string("E")}, {"INU_URL", "https://exemple.fr/" + std::to_string(i)}}));
    lignes.push_back(Ligne("VT", D(2024, 3, 1 + i % 28), "G706000", 100 + i, 1));
    lignes.push_back("3");
  }
  Importer(lignes);
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT COUNT(*), COUNT(ECR_URL) FROM ECRITURE"), std::vector<std::string>{"1003|3"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2006"});
  TKELTable& ecriture = *Compta().TableECRITURE();
  EXPECT_EQ(ecriture.ModeChargement(), mcPartiel);
  EXPECT_EQ(ecriture.RecordCount(), nb);
  ecriture.Last();
  EXPECT_EQ(Compta().TableLIGNE_ECRITURE()->RecordCount(), 2);
}

// One bad value in a long file costs its own line only: the line is reported, its entry is balanced on "471"
// as any entry that lost a line, every other entry is stored as written. Each case runs in its own journal on
// the dossier the cases before it filled.
TEST_F(TImportationEcritures, UneValeurFausseNeCouteQueSaLigne) {
  using namespace std::string_literals;
  const TPositionsLigne positions = ConstruirePositions(COMPTA_ENREG_TYPE_2);
  // The line is all ASCII: its bytes stand at the layout's columns.
  const auto remplacer = [&](std::string Texte, const char* Champ, const std::string& Valeur) {
    const TPositionLigne p = positions.at(Champ);
    std::string v = Valeur;
    v.resize(static_cast<size_t>(p.Taille), ' ');
    Texte.replace(static_cast<size_t>(p.Debut - 1), v.size(), v);
    return Texte;
  };
  struct TCas {
    const char* Champ;
    std::string Valeur;
    bool Signalee;
  };
  const std::vector<TCas> cas = {
      {"INT_LIB", "Vente\0NUL"s, false},  // read with a blank in place of the NUL
      {"INT_MT", "12A4", true},
      {"INT_DAT", "2403AB", true},
      {"INT_RAPDOR", "2024AB", true},
      {"INT_QTE", "1A2B", true},
  };
  const int nb = 200, fausse = 150;
  const TExpressionReguliere ligneSignalee("ligne [0-9]+:");
  int numero = 0;
  for (const TCas& c : cas) {
    const std::string jnl = "J" + std::to_string(++numero);
    std::vector<std::string> lignes{"1"};
    for (int i = 1; i <= nb; ++i) {
      lignes.push_back(Ligne(jnl, D(2024, 3, 1 + i % 28), "G411000", 100 * i, 0));
      std::string credit = Ligne(jnl, D(2024, 3, 1 + i % 28), "G706000", 100 * i, 1, {{"INT_LIB", "Vente"s}});
      lignes.push_back(i == fausse ? remplacer(credit, c.Champ, c.Valeur) : credit);
      lignes.push_back("3");
    }
    Erreurs.Vider();
    Importer(lignes);
    SCOPED_TRACE(c.Champ);
    EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
    const auto signalees = std::count_if(Erreurs.Lignes().begin(), Erreurs.Lignes().end(),
                                         [&](const std::string& l) { return ligneSignalee.Cherche(l); });
    EXPECT_EQ(signalees, c.Signalee ? 1 : 0) << Rapport();
    if (c.Signalee) {
      EXPECT_TRUE(Contient("ligne " + std::to_string(3 * fausse) + ":")) << Rapport();
    }
    const std::string lignesDuJournal =
        " FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON L.ECR_CODE = E.ECR_CODE WHERE E.JNL_CODE = '" + jnl + "'";
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = '" + jnl + "'"),
              std::vector<std::string>{std::to_string(nb)});
    EXPECT_TRUE(Lignes("SELECT L.ECR_CODE" + lignesDuJournal +
                       " GROUP BY L.ECR_CODE HAVING SUM(L.LE_DEB_ORG) <> SUM(L.LE_CRE_ORG)")
                    .empty());
    // 1 + 2 + ... + 200 = 20100 euros on each side; the bad line's 150 euros go to "471".
    const std::vector<std::string> attendu =
        c.Signalee ? std::vector<std::string>{"411000|20100|0|200", "471|0|150|1", "706000|0|19950|199"}
                   : std::vector<std::string>{"411000|20100|0|200", "706000|0|20100|200"};
    EXPECT_EQ(Lignes("SELECT L.CPT_CODE, SUM(L.LE_DEB_ORG), SUM(L.LE_CRE_ORG), COUNT(*)" + lignesDuJournal +
                     " GROUP BY L.CPT_CODE ORDER BY L.CPT_CODE"),
              attendu);
  }
  EXPECT_EQ(Lignes("SELECT L.LE_LIB FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON L.ECR_CODE = E.ECR_CODE "
                   "WHERE E.JNL_CODE = 'J1' AND L.LE_LIB LIKE 'Vente %'"),
            std::vector<std::string>{"Vente NUL"});
}

// A lone CR inside a line (a file cut and pasted by hand) ends nothing: the line is refused whole under its own
// number, the lines after it keep theirs, and nothing is read from either half.
TEST_F(TImportationEcritures, UnCRIsoleNeCouteQueSaLigne) {
  using namespace std::string_literals;
  // The record writer keeps a record on one line: the stray CR is put into the label's bytes afterwards.
  std::string abimee = Ligne("VT", D(2024, 3, 10), "0DUPONT", 10000, 1, {{"INT_LIB", "Avoir 4DUPONT"s}});
  abimee[static_cast<size_t>(ConstruirePositions(COMPTA_ENREG_TYPE_2).at("INT_LIB").Debut - 1 + 5)] = '\r';
  // A later line with a wrong amount, named under its number.
  std::string fausse = Ligne("VT", D(2024, 3, 11), "G706000", 1000, 1);
  const TPositionLigne mt = ConstruirePositions(COMPTA_ENREG_TYPE_2).at("INT_MT");
  fausse.replace(static_cast<size_t>(mt.Debut - 1), 4, "12A4");
  Importer({"1", Ligne("VT", D(2024, 3, 10), "G411000", 10000, 0), abimee, "3",
            Ligne("VT", D(2024, 3, 11), "G411000", 5000, 0), Ligne("VT", D(2024, 3, 11), "G706000", 4000, 1), fausse,
            "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_TRUE(Contient("ligne 3: La ligne contient un retour chariot isolé (caractère CR) : elle est illisible et "
                       "n'est pas reprise."))
      << Rapport();
  EXPECT_TRUE(Contient("ligne 7: ")) << Rapport();
  const TExpressionReguliere ligneSignalee("ligne [0-9]+:");
  EXPECT_EQ(std::count_if(Erreurs.Lignes().begin(), Erreurs.Lignes().end(),
                          [&](const std::string& l) { return ligneSignalee.Cherche(l); }),
            2)
      << Rapport();
  // The refused lines' amounts balance on "471", as for any refused line; no account, line or entry comes
  // from the halves.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"411000|100|0", "471|0|100", "411000|50|0", "706000|0|40", "471|0|10"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE LIKE '%DUPONT%'").empty());
}

TEST_F(TImportationEcritures, ValeursDesLignes) {
  Importer({"1",
            Ligne("AC", D(2024, 3, 10), "G40", 1000, 0,
                  {{"INT_QTE", int64_t{1250}}, {"INT_UNI", std::string("KG")},
                   {"INT_UNI2", std::string("KG")}, {"INT_LIB2", std::string("Second libellé")}}),
            Ligne("AC", D(2024, 3, 10), "0DUPONT", 1000, 3, {{"INT_PIE2", std::string("P2")}}), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_LIB, LE_QTE, UN_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_PIECE FROM LIGNE_ECRITURE "
                   "ORDER BY LE_CODE"),
            (std::vector<std::string>{"401000|Second libellé|0,125|KG|10|0|", "C0DUPONT|Libellé 0DUPONT|0||0|-10|P2",
                                      "471|Rééquilibrage d'écriture|0||0|20|"}));
  EXPECT_TRUE(Contient("Erreur Ligne 2 : La même unité est renseignée sur les deux quantités.")) << Rapport();
  EXPECT_TRUE(Contient("1 lignes d'écriture sur le collectif 40 tranférées sur le compte 401000")) << Rapport();
  EXPECT_EQ(Lignes("SELECT UN_CODE FROM UNITE"), std::vector<std::string>{"KG"});
}

// A line without VAT code takes its account's, for fixed-asset, charge and product accounts and the
// periodic-spread accounts 4886 and 4887 alike; never for another account. The next entries on the same accounts,
// and a charge account the run creates, get the same.
TEST_F(TImportationEcritures, CodeTVADuCompteParDefaut) {
  for (const char* compte : {"601000", "488700", "401000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE) VALUES ('%s', 'Compte', FALSE, 'T%s')", compte,
               std::string(compte).substr(0, 3)));
  Rafraichir(Compta().TableCOMPTE());
  Importer({"1", Ligne("AC", D(2024, 3, 10), "G601000", 1000, 0), Ligne("AC", D(2024, 3, 10), "G488700", 500, 0),
            Ligne("AC", D(2024, 3, 10), "G401000", 1500, 1), "3", Ligne("AC", D(2024, 3, 11), "G601000", 700, 0),
            Ligne("AC", D(2024, 3, 11), "G602000", 300, 0), Ligne("AC", D(2024, 3, 11), "G401000", 1000, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TVA_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"601000|T601", "488700|T488", "401000|", "601000|T601", "602000|", "401000|"}));
}

// An account the file's entries bring is created with the chart's own defaults: analytics as the dossier's
// settings give them for its class, VAT on receipts for service revenue and, when the dossier enters customer
// receipts, for customers; general accounts not letterable.
TEST_F(TImportationEcritures, ComptesCreesAvecLesValeursParDefautDuDossier) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0MARTIN", 1200, 0), Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1),
            Ligne("VT", D(2024, 3, 10), "G445710", 200, 1), "3", Ligne("AC", D(2024, 3, 11), "G602000", 500, 0),
            Ligne("AC", D(2024, 3, 11), "G401000", 500, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_CATEG, CPT_LETTRABLE, CPT_ANA, CPT_TYPE_TVA FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401000|G|N||", "445710|G|N||", "602000|G|N|O|", "706000|G|N||E",
                                      "C0MARTIN|C|O||E"}));
}

// A free field is kept where its settings say: an amount with its decimals on charge accounts of purchase
// journals, a text that is no amount dropped with a warning, nothing on other accounts or journals.
TEST_F(TImportationEcritures, ChampsLibresSelonLeurParametrage) {
  Sql("DELETE FROM PARAMETRE_SAISIE");
  Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE1_TYPE_CPT, PS_CHAMP_LIBRE1_NAT_JNX, PS_CHAMP_LIBRE1_NATURE, "
      "PS_CHAMP_LIBRE1_NB_DEC, PS_CHAMP_LIBRE2_TYPE_CPT, PS_CHAMP_LIBRE2_NAT_JNX, PS_CHAMP_LIBRE2_NATURE) "
      "VALUES ('C', 'A', 'M', 2, 'C', 'T', 'T')");
  Rafraichir(Compta().TablePARAMETRE_SAISIE());
  const auto libres = [](const char* Jnl, int Jour, const char* Compte, int64_t Centimes, int64_t DC,
                          const char* Libre1, const char* Libre2) {
    return Ligne(Jnl, D(2024, 3, Jour), Compte, Centimes, DC,
                 {{"INT_LIBRE_1", std::string(Libre1)}, {"INT_LIBRE_2", std::string(Libre2)}});
  };
  Importer({"1", libres("AC", 10, "G601000", 1250, 0, "12.5", "Atelier"),
            libres("AC", 10, "G602000", 100, 0, "douze", ""), libres("AC", 10, "0DUPONT", 1350, 1, "3", "Texte"), "3",
            libres("VT", 11, "G601000", 100, 0, "12.5", "Vente"),
            Ligne("VT", D(2024, 3, 11), "0DUPONT", 100, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"601000|12" + std::string(1, FormatSettings().DecimalSeparator) + "50|Atelier",
                                      "602000||", "C0DUPONT||", "601000||Vente", "C0DUPONT||"}));
  EXPECT_TRUE(Contient("La valeur saisie douze pour le champs libre du compte 602000 n'est pas un montant")) << Rapport();
}

TEST_F(TImportationEcritures, SectionsAnalytiquesDesLignes) {
  Importer({"1",
            Ligne("AC", D(2024, 3, 10), "G607000", 5000, 0,
                  {{"INT_ANA1", std::string("A1")}, {"INT_ANA2", std::string("B2")}, {"INT_LIBANA", std::string("Atelier")}}),
            Ligne("AC", D(2024, 3, 10), "0DUPONT", 5000, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_N2, SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1, SEC_N2"),
            (std::vector<std::string>{"A1|||Atelier", "A1|B2||Atelier"}));
  EXPECT_TRUE(Contient("Ajout de 1 lignes analytiques sur N et/ou N+1")) << Rapport();
}

TEST_F(TImportationEcritures, AnalytiqueIncompleteEquilibreeSurSectionDiese) {
  // The levels dialog answers as an operator would: level 1 from character 2 of "X" lines, charges kept.
  struct ExecuteurFenetres : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurFenetres>());
  TFormParamIntAna::DefinirFenetre([](TFormParamIntAna& Fenetre) {
    Fenetre.EditDebN1 = "2";
    Fenetre.EditLgN1 = "2";
    Fenetre.CheckBoxCharges = true;
    return static_cast<int>(mrOk);
  });
  // 90 of the 100 of the charge line are split: the end of the import balances the line on "#ANA".
  Importer({Enreg(lit6, {{"IND_NUM", std::string("D1")}, {"IND_DOS_CODE", std::string("D1")},
                         {"IND_NOM_RS", std::string("Test")}, {"IND_DEX", D(2024, 1, 1)}, {"IND_FEX", D(2024, 12, 31)},
                         {"IND_CANA", std::string("O")}}),
            "1", Ligne("AC", D(2024, 3, 10), "G607000", 10000, 0), Ligne("AC", D(2024, 3, 10), "XA1", 9000, 0),
            Ligne("AC", D(2024, 3, 10), "0DUPONT", 10000, 1), "3"});
  TFormParamIntAna::DefinirFenetre({});
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT L.LE_DEB_ORG, A.ANA_N1, A.ANA_DEB_ORG, A.ANA_DEB_PIV FROM ANALYTIQUE AS A INNER JOIN "
                   "LIGNE_ECRITURE AS L ON L.LE_CODE = A.LE_CODE ORDER BY A.ANA_N1"),
            (std::vector<std::string>{"100|#ANA|10|10", "100|A1|90|90"}));
  EXPECT_EQ(Lignes("SELECT SEC_LIB FROM SECTION_ANA WHERE SEC_N1 = '#ANA'"),
            std::vector<std::string>{"Section de niveau 1 générée par l'analyse"});
}

TEST_F(TImportationEcritures, GroupeDeLettrageIncompletDelettre) {
  // "AA" lacks its counterpart; "BB" balances; "CC" balances after two lines, then a third one leaves it short.
  const auto lettre = [](int Jour, int64_t Centimes, int64_t DC, const char* Groupe) {
    return Ligne("VT", D(2024, 3, Jour), "0DUPONT", Centimes, DC, {{"INT_LET_CODE", std::string(Groupe)}});
  };
  Importer({"1", lettre(10, 1000, 0, "AA"), Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), "3",
            lettre(11, 500, 0, "BB"), lettre(11, 500, 1, "BB"), "3",
            lettre(12, 700, 0, "CC"), lettre(12, 700, 1, "CC"), lettre(12, 300, 0, "CC"),
            Ligne("VT", D(2024, 3, 12), "G706000", 300, 1), "3"});
  EXPECT_TRUE(Contient("Il manque une partie du lettrage pour le compte \"C0DUPONT\" groupe \"AA\" !")) << Rapport();
  EXPECT_TRUE(Contient("Il manque une partie du lettrage pour le compte \"C0DUPONT\" groupe \"CC\" !")) << Rapport();
  EXPECT_FALSE(Contient("groupe \"BB\"")) << Rapport();
  EXPECT_EQ(Lignes("SELECT LE_LET, COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET <> '' GROUP BY LE_LET"),
            std::vector<std::string>{"BB|2"});
}

TEST_F(TImportationEcritures, DocumentSansComposantGEDIgnore) {
  // Without the firm-client component (and outside the client access mode) the records are ignored; the
  // entry is stored without the link.
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0),
            Enreg(litG, {{"ING_EL", std::string("E")}, {"ING_PIECE", std::string("facture.pdf")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), "3"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_FALSE(Contient("Liaison GED")) << Rapport();
  EXPECT_FALSE(Contient("ligne 3:")) << Rapport();
}

// The document store of a test component: what it is asked, and the ids it gives ("0" for a document named
// "refuse", as a store that could not file it).
class TGedEcritures : public KELQuibClientCOM::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("dossier " + Code);
    return true;
  }
  std::string errmsgcomplet() override { return "Dépôt refusé."; }
  std::string getCodeExerciceFromDate(const std::string& Date) override {
    Appels.push_back("exercice " + Date);
    return "2024";
  }
  std::string ajouteDocumentAuto(const std::shared_ptr<KELQuibClientCOM::KELDocumentStockage>& D) override {
    Appels.push_back("document " + fs::path(D->Fichier).filename().string() + " " + D->ArbogedId + " " + D->DocNom);
    return D->DocNom == "refuse" ? "0" : std::to_string(++Dernier);
  }
  std::vector<std::string> Appels;
  int Dernier = 500;
};

// With the firm-client component and the document store open to the collaborator: the documents of an entry and
// of its lines are filed under the "CSAI" node (a file named twice once, its second record linked though the
// file was deleted once filed, as asked) and linked; a missing file and a document the store does not file are
// said, the entry stored all the same.
TEST_F(TImportationEcritures, DocumentsClassesDansLaGEDEtLies) {
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedEcritures>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  ProgrammeGED() = 2;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().SetCollaborateur("COL1");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Ecrire("in/facture.pdf", "%PDF");
  Ecrire("in/refuse.pdf", "%PDF");
  const auto document = [](const char* El, const char* Piece) {
    return Enreg(litG, {{"ING_EL", std::string(El)}, {"ING_PIECE", std::string(Piece)}, {"ING_ORIGINE", std::string("Scan")}});
  };
  TImportationComptaVelta imp;
  imp.SetFichier(EcrireFichier({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0, {{"INT_PIE", std::string("P1")}}),
                                document("E", "facture.pdf"), Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1, {{"INT_PIE", std::string("P1")}}),
                                document("L", "facture.pdf"), document("L", "absente.pdf"), document("L", "refuse.pdf"), "3"}));
  imp.SetErreurs(&Erreurs);
  imp.SetEffacementDocGED(true);
  imp.Executer();
  ProgrammeGED() = 0;
  ParametrageCommun().QuibClientSQLServeur.clear();

  EXPECT_EQ(ged->Appels, (std::vector<std::string>{"dossier D1", "exercice 20240301", "document facture.pdf 7 facture",
                                                   "exercice 20240310", "document refuse.pdf 7 refuse"}));
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE"), std::vector<std::string>{"GED;501"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"C0DUPONT|", "706000|GED;501"}));
  EXPECT_TRUE(Contient("Liaison GED : Fichier \"absente\" non envoyé dans la GED car il est introuvable : ")) << Rapport();
  EXPECT_TRUE(Contient("Liaison GED : Dépôt refusé. Sur la ligne d'écriture du journal VT en date du 10/03/24 pour la pièce P1."))
      << Rapport();
  EXPECT_FALSE(fs::exists(Chemin("in/facture.pdf")));
  EXPECT_TRUE(fs::exists(Chemin("in/refuse.pdf")));
}

// The node a document is filed under: the record's own, else its journal's, else "CSAI"; without any of them the
// document is not filed and the record says so, the entry stored all the same.
TEST_F(TImportationEcritures, PlanDeClassementDesDocuments) {
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedEcritures>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  ProgrammeGED() = 2;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().SetCollaborateur("COL1");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 9 WHERE JNL_CODE = 'VT'");
  Sql("UPDATE JOURNAL SET ARBOGED_ID = -1 WHERE JNL_CODE = 'AC'");
  Rafraichir(Compta().TableJOURNAL());
  for (const char* f : {"a", "b", "c"}) Ecrire(std::string("in/") + f + ".pdf", "%PDF");
  const auto document = [](const char* Piece, int64_t Arbo) {
    return Enreg(litG, {{"ING_EL", std::string("E")}, {"ING_PIECE", std::string(Piece)}, {"ING_ARBO_ID", Arbo}});
  };
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0), document("a.pdf", 12), document("b.pdf", 0),
            Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), "3", Ligne("AC", D(2024, 4, 2), "G607000", 500, 0),
            Enreg(litG, {{"ING_EL", std::string("E")}, {"ING_PIECE", std::string("c.pdf")}}),
            Ligne("AC", D(2024, 4, 2), "0DUPONT", 500, 1), "3"});
  ProgrammeGED() = 0;
  ParametrageCommun().QuibClientSQLServeur.clear();
  EXPECT_EQ(ged->Appels, (std::vector<std::string>{"dossier D1", "exercice 20240301", "document a.pdf 12 a",
                                                   "exercice 20240301", "document b.pdf 9 b"}))
      << Rapport();
  EXPECT_TRUE(Contient("Liaison GED : Fichier non envoyé dans la GED. Pas de plan de classement sur l'écriture du journal "
                       "AC en date du 01/04/24"))
      << Rapport();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
}

// The documents of a history entry are filed and linked to it and to its last line; asked to delete the files once
// filed, the import leaves those of history entries in place.
TEST_F(TImportationEcritures, DocumentsDUneEcritureDHistoriqueGardes) {
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedEcritures>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  ProgrammeGED() = 2;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().SetCollaborateur("COL1");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Ecrire("in/h1.pdf", "%PDF");
  Ecrire("in/h2.pdf", "%PDF");
  TImportationComptaVelta imp;
  imp.SetFichier(EcrireFichier({"1", Ligne("VT", D(2023, 6, 15), "G411000", 1000, 0, {}, 'H'),
                                Enreg(litG, {{"ING_EL", std::string("E")}, {"ING_PIECE", std::string("h1.pdf")}}),
                                Ligne("VT", D(2023, 6, 20), "G706000", 1000, 1, {}, 'H'),
                                Enreg(litG, {{"ING_EL", std::string("L")}, {"ING_PIECE", std::string("h2.pdf")}}), "3"}));
  imp.SetErreurs(&Erreurs);
  imp.SetEffacementDocGED(true);
  imp.Executer();
  ProgrammeGED() = 0;
  ParametrageCommun().QuibClientSQLServeur.clear();
  EXPECT_EQ(ged->Appels, (std::vector<std::string>{"dossier D1", "exercice 20230601", "document h1.pdf 7 h1",
                                                   "exercice 20230620", "document h2.pdf 7 h2"}))
      << Rapport();
  EXPECT_EQ(Lignes("SELECT HE_GED FROM HISTO_ECRITURE"), std::vector<std::string>{"GED;501"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, HLE_GED FROM HISTO_LIGNE_ECRITURE ORDER BY HLE_CODE"),
            (std::vector<std::string>{"411000|", "706000|GED;502"}));
  EXPECT_TRUE(fs::exists(Chemin("in/h1.pdf")));
  EXPECT_TRUE(fs::exists(Chemin("in/h2.pdf")));
}

// A document named by its bare file name that is not beside the interchange file is taken from the dossier's own
// folder, the accounting root written with the user's data folder as the firm's settings may give it.
TEST_F(TImportationEcritures, DocumentPrisDansLeRepertoireDuDossier) {
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedEcritures>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  ProgrammeGED() = 2;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().SetCollaborateur("COL1");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  setenv("XDG_DATA_HOME", Chemin("donnees").c_str(), 1);
  const std::string racine = ParametrageCommun().RepCompta;
  ParametrageCommun().RepCompta = "%AppData%/compta";
  Ecrire("donnees/compta/1D1/scan.pdf", "%PDF");
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0),
            Enreg(litG, {{"ING_EL", std::string("E")}, {"ING_PIECE", std::string("scan.pdf")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), "3"});
  ParametrageCommun().RepCompta = racine;
  ProgrammeGED() = 0;
  ParametrageCommun().QuibClientSQLServeur.clear();
  EXPECT_EQ(ged->Appels, (std::vector<std::string>{"dossier D1", "exercice 20240301", "document scan.pdf 7 scan"})) << Rapport();
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE"), std::vector<std::string>{"GED;501"});
}

// In the client access mode of the commons: the document goes to the platform's deposit, then into the store
// under the "CSAI" node, and the entry is linked to the id the platform gives; a deposit refused is said.
TEST_F(TImportationEcritures, DocumentsDeposesSurLaPlateformeEnAccesEntreprise) {
  test::TPlateformeWebTest plateforme;
  const std::string adresse = "/URLIPRAXOVA=" + plateforme.Adresse();
  const char* arguments[] = {"merav", adresse.c_str()};
  KELParametre::Construire(2, arguments);
  plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Fichiers.count("file") != 0 && q.Fichiers.find("file")->second.filename == "refuse.pdf") r.status = 500;
    else if (q.Chemin.ends_with("/transferer")) r.set_content("812", "text/plain");
    else r.set_content(R"({"Id":33})", "application/json");
  };
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)", "DB_C_COMMUN");
  // The import is one of the functions open to a company's own access.
  Sql("DELETE FROM INST_FONCTION WHERE FONC_CODE = 'TRST'", "DB_C_COMMUN");
  Sql("INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES ('TRST', TRUE)", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableINST_FONCTION());
  Ecrire("in/facture.pdf", "%PDF");
  Ecrire("in/refuse.pdf", "%PDF");
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      const char* programme[] = {"merav"};
      KELParametre::Construire(1, programme);
    }
  } retour;
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0),
            Enreg(litG, {{"ING_EL", std::string("E")}, {"ING_PIECE", std::string("facture.pdf")}}),
            Enreg(litG, {{"ING_EL", std::string("L")}, {"ING_PIECE", std::string("refuse.pdf")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), "3"});
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE"), std::vector<std::string>{"GED;812"}) << Rapport();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_GED <> ''"), std::vector<std::string>{"0"});
  const std::vector<test::TRequetePlateforme> requetes = plateforme.Requetes();
  ASSERT_GE(requetes.size(), 2u);
  EXPECT_EQ(requetes[1].Chemin.substr(requetes[1].Chemin.find("/api/")), "/api/v1/panieres/documents/33/transferer");
  EXPECT_TRUE(Contient("Liaison GED : Erreur à l'enregistrement du document, sur la ligne d'écriture du journal VT en "
                       "date du 10/03/24"))
      << Rapport();
}

// In the client access mode a document of origin "JAFO" goes to the web management service under its path as the
// file wrote it, with the "CSAI" node; a path named again keeps the id of its first transfer; the service's refusal
// is said and traced, the entry stored all the same.
TEST_F(TImportationEcritures, DocumentsJAFOTransferesParLeServiceDeGestion) {
  test::TPlateformeWebTest plateforme;
  const std::string adresse = "/URLIPRAXOVA=https://localhost:" + std::to_string(plateforme.Port()) + "/comptabilite/";
  const char* arguments[] = {"merav", adresse.c_str(), "/CNX=cx"};
  KELParametre::Construire(3, arguments);
  std::atomic<int> appels{0};
  plateforme.Repondre = [&appels](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Corps.find("refuse") != std::string::npos) {
      r.status = 500;
      r.set_header("KELError", "Document refusé par JAFO");
      return;
    }
    r.set_content(std::to_string(700 + ++appels), "text/plain");
  };
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)", "DB_C_COMMUN");
  Sql("DELETE FROM INST_FONCTION WHERE FONC_CODE = 'TRST'", "DB_C_COMMUN");
  Sql("INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES ('TRST', TRUE)", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableINST_FONCTION());
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      const char* programme[] = {"merav"};
      KELParametre::Construire(1, programme);
    }
  } retour;
  const auto document = [](const char* El, const char* Piece) {
    return Enreg(litG, {{"ING_EL", std::string(El)}, {"ING_PIECE", std::string(Piece)}, {"ING_ORIGINE", std::string("JAFO")}});
  };
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0), document("L", "C:\\Scans\\f1.pdf"),
            Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1), document("L", "C:\\Scans\\f1.pdf"),
            document("E", "C:\\Scans\\refuse.pdf"), "3"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"C0DUPONT|GED;701", "706000|GED;701"}))
      << Rapport();
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE"), std::vector<std::string>{""});
  const std::vector<test::TRequetePlateforme> requetes = plateforme.Requetes();
  ASSERT_EQ(requetes.size(), 3u);
  EXPECT_EQ(requetes[0].Chemin, "/cx/iPraxova/KELJafoService.svc/transfereEcritureComptableGed");
  EXPECT_NE(requetes[0].Corps.find(R"("idEcriture":"C:\\Scans\\f1.pdf","idPdc":7)"), std::string::npos) << requetes[0].Corps;
  EXPECT_TRUE(Contient("Document refusé par JAFO")) << Rapport();
}

// In the client access mode a document missing beside the file is taken from the user's data folder for the
// dossier; missing there too, the origin the record gives is the file looked for, and said missing.
TEST_F(TImportationEcritures, DocumentsDeposesCherchesDansLesDonneesDeLUtilisateur) {
  test::TPlateformeWebTest plateforme;
  const std::string adresse = "/URLIPRAXOVA=" + plateforme.Adresse();
  const char* arguments[] = {"merav", adresse.c_str()};
  KELParametre::Construire(2, arguments);
  plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Chemin.ends_with("/transferer")) r.set_content("812", "text/plain");
    else r.set_content(R"({"Id":33})", "application/json");
  };
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)", "DB_C_COMMUN");
  Sql("DELETE FROM INST_FONCTION WHERE FONC_CODE = 'TRST'", "DB_C_COMMUN");
  Sql("INSERT INTO INST_FONCTION (FONC_CODE, FONC_ACCESCLIENT) VALUES ('TRST', TRUE)", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableINST_FONCTION());
  setenv("XDG_DATA_HOME", Chemin("donnees").c_str(), 1);
  const std::string donnees = RepertoireAppDataUtilisateur(false);
  Ecrire(fs::relative(donnees, Chemin("")).string() + "/1D1/releve.pdf", "%PDF");
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      const char* programme[] = {"merav"};
      KELParametre::Construire(1, programme);
    }
  } retour;
  Importer({"1", Ligne("VT", D(2024, 3, 10), "0DUPONT", 1000, 0),
            Enreg(litG, {{"ING_EL", std::string("L")}, {"ING_PIECE", std::string("releve.pdf")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 1000, 1),
            Enreg(litG, {{"ING_EL", std::string("L")}, {"ING_PIECE", std::string("absente.pdf")},
                         {"ING_ORIGINE", std::string("SCAN")}}),
            "3"});
  std::vector<std::string> deposes;
  for (const test::TRequetePlateforme& q : plateforme.Requetes())
    if (q.Fichiers.count("file") != 0) deposes.push_back(q.Fichiers.find("file")->second.filename);
  EXPECT_EQ(deposes, std::vector<std::string>{"releve.pdf"}) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"C0DUPONT|GED;812", "706000|"}));
  EXPECT_TRUE(Contient("Liaison GED : Fichier \"SCAN\" non envoyé dans la GED car il est introuvable : ")) << Rapport();
  EXPECT_TRUE(Contient("  SCAN")) << Rapport();
}

TEST_F(TImportationEcritures, LeScindementCompteLesLignesDeChaqueEcriture) {
  // Three entries of one group: each counts its own lines, so that only one entry beyond 30,000 lines is split,
  // never a file of many small ones.
  TImportationComptaVelta imp;
  imp.SetFichier(EcrireFichier({"1", Ligne("VT", D(2024, 3, 5), "G411000", 100, 0), Ligne("VT", D(2024, 3, 5), "G706000", 100, 1),
                                "3", Ligne("VT", D(2024, 3, 6), "G411000", 100, 0), Ligne("VT", D(2024, 3, 6), "G706000", 100, 1),
                                "3", Ligne("AC", D(2024, 3, 7), "G607000", 100, 0), Ligne("AC", D(2024, 3, 7), "G445660", 20, 0),
                                Ligne("AC", D(2024, 3, 7), "G401000", 120, 1), "3"}));
  imp.SetErreurs(&Erreurs);
  imp.Executer();
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(imp.NombreLignesBordereau(), 3);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"7"});
}

// An entry of 30,001 debit lines of 1.00 and one credit line, split once: its first part carried over on the suspense
// account, its continuation opened by the opposite line.
std::vector<std::string> EcritureAScinder(TDateTime Date, int64_t Credit) {
  std::vector<std::string> lignes{"1"};
  for (int i = 0; i < 30001; ++i) lignes.push_back(Ligne("VT", Date, "G411000", 100, 0));
  lignes.push_back(Ligne("VT", Date, "G706000", Credit, 1));
  lignes.push_back("3");
  return lignes;
}

// Moved to the exercise start, the continuation is an entry of the exercise too, on the same day as its lines.
TEST_F(TImportationEcritures, ScindementDUneEcritureDeplaceeAuDebutDExercice) {
  Importer(EcritureAScinder(D(2023, 12, 15), 3000100));
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR, COUNT(*) FROM ECRITURE AS E INNER JOIN LIGNE_ECRITURE AS L "
                   "ON L.ECR_CODE = E.ECR_CODE GROUP BY E.ECR_CODE, E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR ORDER BY E.ECR_CODE"),
            (std::vector<std::string>{"2024|1|1|30002", "2024|1|1|2"}))
      << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE CPT_CODE <> '411000' ORDER BY LE_CODE"),
            (std::vector<std::string>{"471|0|30001", "471|30001|0", "706000|0|30001"}));
}

// The continuation that does not balance is balanced on "471", the suspense account the split created.
TEST_F(TImportationEcritures, SuiteDeBordereauEquilibreeSurLeCompteDAttenteCree) {
  Importer(EcritureAScinder(D(2024, 3, 15), 30001));
  EXPECT_FALSE(Contient("Import interrompu")) << Rapport();
  // 30,001.00 carried to the continuation, which holds a credit of 300.01 and is balanced by 29,700.99.
  const std::string sep(1, FormatSettings().DecimalSeparator);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE CPT_CODE <> "
                   "'411000' ORDER BY LE_CODE"),
            (std::vector<std::string>{"1|471|Report du bordereau d'import|0|30001", "2|471|Report du bordereau d'import|30001|0",
                                      "2|706000|Libellé G706000|0|300" + sep + "01",
                                      "2|471|Rééquilibrage d'écriture|0|29700" + sep + "99"}))
      << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_CATEG FROM COMPTE WHERE CPT_CODE = '471'"),
            std::vector<std::string>{"Compte attente|G"});
}

// ---- Entries of a second import, the balance rebuilt after the import ------------------------------------------

TEST_F(TImportationEcritures, LaSecondeImportationRetireLesVisasDesComptesMouvementes) {
  Importer({"1", Ligne("VT", D(2024, 3, 5), "G411000", 12000, 0), Ligne("VT", D(2024, 3, 5), "G706000", 12000, 1), "3",
            Ligne("AC", D(2024, 3, 8), "G607000", 5000, 0), Ligne("AC", D(2024, 3, 8), "G401000", 5000, 1), "3"});
  ASSERT_FALSE(Contient("Import interrompu")) << Rapport();
  // The reviewer marks two accounts; the supervisor a third.
  Sql("UPDATE BALANCE SET BAL_REV = 'O', COL_CODE_REV = 'REV' WHERE CPT_CODE IN ('706000', '607000')");
  Sql("UPDATE BALANCE SET COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '411000'");

  // A sale only: its accounts lose their marks, the purchase accounts keep theirs.
  Erreurs.Vider();
  Importer({"1", Ligne("VT", D(2024, 4, 2), "G411000", 3000, 0), Ligne("VT", D(2024, 4, 2), "G706000", 3000, 1), "3"});
  ASSERT_FALSE(Contient("Import interrompu")) << Rapport();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_DEB_N, BAL_CRE_N FROM BALANCE ORDER BY "
                   "CPT_CODE"),
            (std::vector<std::string>{"401000|N|||0|50", "411000|N|||150|0", "607000|O|REV||50|0",
                                      "706000|N|||0|150"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE_DEREVISE"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace kel
