// The accounting importer's main paths on each store a dossier can live on: the Jet files, the SQLite engine
// over the same files, and the MariaDB server of the test run (those cases run in the server tests' program,
// built with KEL_STOCKAGE_MARIADB). A realistic file imported twice, an unbalanced entry balanced on "471", a
// skipped line reported while the rest is kept, a pass error that ends the import, and a file longer than
// what the entry tables hold in memory: what each store must give back identically.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/tests/ImportationTestOutils.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

double D(int Annee, int Mois, int Jour) { return EncodeDate(Annee, Mois, Jour); }

// An entry line of a "2" entry: journal, date, account, amount in hundredths, debit/credit code, more fields.
std::string Ligne(const std::string& Jnl, TDateTime Date, const std::string& Compte, int64_t Centimes, int64_t DC,
                  std::initializer_list<std::pair<const char*, TValeurChamp>> Autres = {}) {
  TLigneIN ligne(lit2);
  ligne.ValoriserChamp("INT_JAL", Jnl);
  ligne.ValoriserChamp("INT_DAT", Date);
  ligne.ValoriserChamp("INT_CPT", Compte);
  ligne.ValoriserChamp("INT_MT", Centimes);
  ligne.ValoriserChamp("INT_DC", DC);
  ligne.ValoriserChamp("INT_LIB", std::string("Libellé ") + Compte);
  for (const auto& v : Autres) std::visit([&](const auto& x) { ligne.ValoriserChamp(v.first, x); }, v.second);
  return ligne.ValeurLigne();
}

class TImportationMagasins : public TDossierOuvertMagasinTest {
protected:
  TImportationMagasins() {
    if (!Ouvert()) return;
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    EcrireChamp(*compta.TablePARAMETRE(), "PAR_LONG_CPT", 6);
    EcrireChamp(*compta.TableCABINET_PARAMETRE(), "CAB_CPT09", "1");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 2)");
    KELBdd::RafraichirTables({compta.TableJOURNAL()});
  }

  void Importer(const std::vector<std::string>& Lignes) {
    const std::string chemin = Chemin("in/1D1in");
    fs::create_directories(Chemin("in"));
    TEcrivainIN ecrivain(chemin, false);
    for (const std::string& l : Lignes) ecrivain.EcrireLigne(l);
    ecrivain.Fermer();
    TImportationComptaVelta imp;
    imp.SetFichier(chemin);
    imp.SetErreurs(&Erreurs);
    imp.Executer();
  }
  bool Contient(const std::string& Texte) const { return ListeContient(Erreurs, Texte); }
  std::string Liste() const { return TexteListe(Erreurs); }

  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }

  TListeErreurs Erreurs;

private:
  static void EcrireChamp(TKELTable& Table, const std::string& Champ, const Variant& Valeur) {
    Table.Edit();
    Table.FieldByName(Champ).SetValue(Valeur);
    Table.Post();
  }
};

TEST_P(TImportationMagasins, DossierCompletImporteDeuxFois) {
  const std::vector<std::string> fichier = {
      Enreg(lit7, {{"INJ_NUM", std::string("BQ")}, {"INJ_NOM", std::string("Banque")}, {"INJ_NAT", std::string("3")}}),
      Enreg(lit4, {{"INP_CPT", std::string("G512000")}, {"INP_NOM", std::string("Banque populaire")}}),
      Enreg(litT, {{"INTIE_RS", std::string("Dupont SA")}, {"INTIE_CPT_CODE", std::string("C0DUPONT")}}),
      Enreg(litI, {{"INI_LIB", std::string("BNP")}, {"INI_ETA", std::string("30004")}, {"INI_IBAN", std::string("FR76")}}),
      Enreg(litB, {{"INQ_LIB", std::string("Compte courant")}, {"INQ_ETA", std::string("30004")},
                   {"INQ_GUI", std::string("00001")}, {"INQ_CPT", std::string("123")}, {"INQ_JLT", std::string("BQ")}}),
      "1",
      Ligne("VT", D(2024, 3, 5), "0DUPONT", 24000, 0, {{"INT_ECH", D(2024, 4, 5)}, {"INT_PIE", std::string("F1")}}),
      Ligne("VT", D(2024, 3, 5), "G706000", 20000, 1, {{"INT_ANA1", std::string("ATL")}}),
      Enreg(litL, {{"INL_EL", std::string("E")}, {"INL_NOTE", std::string("Facture de mars")}}),
      Ligne("VT", D(2024, 3, 5), "G445710", 4000, 1),
      "3",
      Ligne("BQ", D(2024, 4, 5), "0DUPONT", 24000, 1),
      Ligne("BQ", D(2024, 4, 5), "G512000", 24000, 0),
      "3",
  };
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_TRUE(Contient("Ajout de 1 tiers")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"5"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512000'"), std::vector<std::string>{"Banque populaire"});
  // The input is emptied or renamed: a second run needs a fresh copy.
  EXPECT_FALSE(fs::exists(Chemin("in/1D1in")) && fs::file_size(Chemin("in/1D1in")) > 0);

  Erreurs.Vider();
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_TRUE(Contient("Mise à jour de 1 tiers")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BANQUE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"4"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"10"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"1"});
  // The balance holds both imports' movements.
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = '512000'"),
            std::vector<std::string>{"480|0"});
}

TEST_P(TImportationMagasins, CollectifRetrouveALaSecondeIntegration) {
  // A collective account with its note, an archived balance and a supplier attached to it, then entries: the
  // second run finds the collective among the collective accounts, updates it and adds the entries again.
  const std::vector<std::string> fichier = {
      Enreg(lit4, {{"INP_CPT", std::string("G401000")}, {"INP_NOM", std::string("Fournisseurs")},
                   {"INP_COL", std::string("O")}}),
      Enreg(lit4, {{"INP_CPT", std::string("9MOULIN")}, {"INP_NOM", std::string("Moulin")},
                   {"INP_CPT_COL", std::string("G401000")}}),
      Enreg(litN, {{"INN_CPT", std::string("G401000")}, {"INN_ORD", int64_t{1}}, {"INN_TXT", std::string("Collectif")}}),
      Enreg(litN, {{"INN_CPT", std::string("G401000")}, {"INN_ORD", int64_t{2}}, {"INN_TXT", std::string("fournisseurs")}}),
      Enreg(lit8, {{"INB_AA", int64_t{2023}}, {"INB_MM", int64_t{12}}, {"INB_NUM", std::string("G401000")},
                   {"INB_DEB_CUM", int64_t{5000}}, {"INB_MON", std::string("E")}}),
      "1",
      Ligne("VT", D(2024, 3, 5), "9MOULIN", 12000, 1),
      Ligne("VT", D(2024, 3, 5), "G607000", 12000, 0),
      "3",
  };
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  const std::vector<std::string> comptes = Lignes("SELECT CPT_CODE, CPT_COL FROM COMPTE ORDER BY CPT_CODE");

  Erreurs.Vider();
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_FALSE(Contient("ligne ")) << Liste();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_COL FROM COMPTE ORDER BY CPT_CODE"), comptes);
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_NOTA FROM COMPTE WHERE CPT_CODE = '401000' AND CPT_COL = TRUE"),
            std::vector<std::string>{"Fournisseurs|Collectif\r\nfournisseurs"});
  EXPECT_EQ(Lignes("SELECT CPT_CPT_COL FROM COMPTE WHERE CPT_CODE = 'F9MOULIN'"), std::vector<std::string>{"401000"});
  EXPECT_EQ(Lignes("SELECT ARC_DEB_CUM FROM ARCHIVAGE WHERE CPT_CODE = '401000'"), std::vector<std::string>{"50"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"4"});
}

TEST_P(TImportationMagasins, EcritureDesequilibreeEquilibreeSur471) {
  Importer({"1", Ligne("VT", D(2024, 3, 15), "0DUPONT", 10000, 0, {{"INT_PIE", std::string("F0012")}}),
            Ligne("VT", D(2024, 3, 18), "G706000", 9000, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"C0DUPONT|15|100|0|Libellé 0DUPONT", "706000|18|0|90|Libellé G706000",
                                      "471|18|0|10|Rééquilibrage d'écriture"}));
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '471'"), std::vector<std::string>{"Compte d'attente"});
  EXPECT_TRUE(Contient("2 lignes traitées dont : ")) << Liste();
  EXPECT_TRUE(Contient("    - 2 lignes d'écritures (N et N+1)"));
  EXPECT_TRUE(Contient("Ajout de 1 lignes de rééquilibrage d'écriture.")) << Liste();
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'VT'"), std::vector<std::string>{"F0012"});
}

TEST_P(TImportationMagasins, LigneIgnoreeEtSignaleeLeResteImporte) {
  // An approval that is neither "0" nor "1" fails that record only; the entry is stored with its lines.
  Importer({"1", Ligne("VT", D(2024, 3, 15), "0DUPONT", 12000, 0),
            Enreg(litBAP, {{"BAP_DATE_VALIDATION", D(2024, 3, 21)}, {"BAP_AUTOMATIQUE", std::string("X")}}),
            Ligne("VT", D(2024, 3, 15), "G706000", 12000, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_TRUE(Contient("Erreur constatée (ligne ignorée):")) << Liste();
  EXPECT_TRUE(Contient("ligne 3: ")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BAP_BAE"), std::vector<std::string>{"0"});
  EXPECT_TRUE(fs::exists(Chemin("in/1D1in.ERR")));
}

TEST_P(TImportationMagasins, ErreurDePassageInterromptLImport) {
  Importer({
      Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}}),
      Enreg(lit8, {{"INB_AA", int64_t{1990}}, {"INB_MM", int64_t{1}}, {"INB_NUM", std::string("SCA")},
                   {"INB_MON", std::string("E")}}),
      "1", Ligne("VT", D(2024, 3, 15), "G706000", 100, 1), "3",
  });
  EXPECT_TRUE(Contient("Import interrompu (ligne 2) : Archivage: mois/année non géré (1/1990)")) << Liste();
  EXPECT_FALSE(Contient("Compte rendu d'importation"));
  // The pass's write block is closed on the way out, not undone: the journal read before the error stays on
  // every store; the line loop never runs.
  EXPECT_EQ(Lignes("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"Achats"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
  EXPECT_TRUE(fs::exists(Chemin("in/1D1in.ERR")));
}

TEST_P(TImportationMagasins, FichierLongSansGarderSesEcrituresEnMemoire) {
  // More entries than the entry tables keep between two drops of their rows, one in two of the closed
  // exercise: the history tables are freed and opened again on the way, every entry is stored.
  std::vector<std::string> fichier = {"1"};
  int64_t euros = 0;
  for (int i = 0; i < 520; ++i) {
    const bool histo = i % 2 == 1;
    const TDateTime date = D(histo ? 2023 : 2024, 1 + i % 12, 1 + i % 28);
    const int64_t montant = 1 + i % 7;
    if (histo) euros += montant;
    std::string debit = Ligne("VT", date, "G411000", montant * 100, 0);
    std::string credit = Ligne("VT", date, "G706000", montant * 100, 1);
    if (histo) debit[0] = credit[0] = 'H';
    fichier.insert(fichier.end(), {debit, credit, "3"});
  }
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"260"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"520"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM HISTO_ECRITURE"), std::vector<std::string>{"260"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE INNER JOIN HISTO_ECRITURE ON "
                   "HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE"),
            std::vector<std::string>{"520"});
  const std::string total = std::to_string(euros);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, ARC_ANNEE, ARC_MOIS, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411000|2023|12|" + total + "|0", "706000|2023|12|0|" + total}));

  // The headers table of the data module is back in its mode, open, its rows left for its first use; then
  // they come, and the lines table follows the current header.
  TKELTable& ecriture = *DataModuleBDDCompta().TableECRITURE();
  TKELTable& lignes = *DataModuleBDDCompta().TableLIGNE_ECRITURE();
  EXPECT_EQ(ecriture.ModeChargement(), mcPartiel);
  EXPECT_TRUE(ecriture.Active() && lignes.Active());
  EXPECT_FALSE(ecriture.TableChargee());
  const std::vector<std::string> derniere = Lignes("SELECT MAX(ECR_CODE) FROM ECRITURE");
  ASSERT_EQ(derniere.size(), 1u);
  ASSERT_TRUE(ecriture.FindKey({Variant(StrToInt(derniere[0]))}));
  EXPECT_EQ(ecriture.RecordCount(), 260);
  EXPECT_EQ(lignes.RecordCount(), 2);
  EXPECT_EQ(lignes.FieldByName("ECR_CODE").AsString(), derniere[0]);
}

KEL_INSTANCIER_MAGASINS(TImportationMagasins);

}  // namespace
}  // namespace kel
