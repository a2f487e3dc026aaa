// The accounting importer's main paths on each store a dossier can live on: the Jet files, the SQLite engine
// over the same files, the MariaDB server of the test run and that server behind the tests' service (each
// program runs the cases on its own stores). A realistic file imported twice, an unbalanced entry balanced on "471", a
// skipped line reported while the rest is kept, a pass error that ends the import, and a file longer than
// what the entry tables hold in memory: what each store must give back identically.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "dossier/MajBalance.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELZip.h"
#include "foundation/PagesCode.h"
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

  // Lot: the entries the synchronised generator hands to a mapper at once.
  // BalanceEnDirect: the lines' movements keep the balance, instead of its rebuild after the entries.
  // ParTransaction: the whole entries committed together (0: the importer's default); what the importer says it
  // has stored goes to Enregistrees ("entries|lines|line").
  void Importer(const std::vector<std::string>& Lignes, int32_t Lot = 30000, bool BalanceEnDirect = false,
                int32_t ParTransaction = 0) {
    const std::string chemin = Chemin("in/1D1in");
    fs::create_directories(Chemin("in"));
    TEcrivainIN ecrivain(chemin, false);
    for (const std::string& l : Lignes) ecrivain.EcrireLigne(l);
    ecrivain.Fermer();
    TImportationComptaVelta imp;
    imp.EcrituresParSynchronisation = Lot;
    if (ParTransaction > 0) imp.EcrituresParTransaction = ParTransaction;
    Enregistrees.clear();
    imp.SurEcrituresEnregistrees = [this](int32_t Ecritures, int32_t LignesEcritures, int32_t Ligne) {
      Enregistrees.push_back(Format("%d|%d|%d", Ecritures, LignesEcritures, Ligne));
    };
    imp.SetMajBalanceEnDirect(BalanceEnDirect);
    imp.SetDemandeRepriseNotesCPT(ReprendreNotes);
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
  std::vector<std::string> Enregistrees;
  // The accounts' notes archive beside the file is taken in.
  bool ReprendreNotes = false;

private:
  static void EcrireChamp(TKELTable& Table, const std::string& Champ, const Variant& Valeur) {
    Table.Edit();
    Table.FieldByName(Champ).SetValue(Valeur);
    Table.Post();
  }
};

TEST_P(TImportationMagasins, DossierCompletImporteDeuxFois) {
  // The dossier bank's street and town take the 32 characters of the file.
  const std::string voie = "rue du Faubourg Saint-Honore 12B", ville = "SAINT-REMY-DE-PROVENCE CEDEX 013";
  const std::vector<std::string> fichier = {
      Enreg(lit7, {{"INJ_NUM", std::string("BQ")}, {"INJ_NOM", std::string("Banque")}, {"INJ_NAT", std::string("3")}}),
      Enreg(lit4, {{"INP_CPT", std::string("G512000")}, {"INP_NOM", std::string("Banque populaire")}}),
      Enreg(litT, {{"INTIE_RS", std::string("Dupont SA")}, {"INTIE_CPT_CODE", std::string("C0DUPONT")}}),
      Enreg(litI, {{"INI_LIB", std::string("BNP")}, {"INI_ETA", std::string("30004")}, {"INI_IBAN", std::string("FR76")}}),
      Enreg(litB, {{"INQ_LIB", std::string("Compte courant")}, {"INQ_ETA", std::string("30004")},
                   {"INQ_GUI", std::string("00001")}, {"INQ_CPT", std::string("123")}, {"INQ_JLT", std::string("BQ")},
                   {"INQ_NATV", voie}, {"INQ_BUR", ville}}),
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
  EXPECT_EQ(Lignes("SELECT BQE_NAT_VOIE, BQE_BUREAU FROM BANQUE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{voie + "|" + ville});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"4"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"10"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"1"});
  // The balance holds both imports' movements.
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = '512000'"),
            std::vector<std::string>{"480|0"});
}

TEST_P(TImportationMagasins, NotesDeComptesDeLArchive) {
  // The notes' keys are plain integers: every store, MariaDB included, gets one per row, following those there.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE) VALUES (7, '512000', 'Avant')");
  const std::string notes = Ecrire("zip/1D1in_1.txt", pagescode::VersANSI("G512000£¤Une£¤COL£¤£¤£¤0£¤0£¤0£¤£¤1£¤2024\r\n"
                                                        "G512000£¤Deux£¤COL£¤£¤£¤0£¤0£¤0£¤£¤1£¤2024\r\n"));
  const std::string calculs = Ecrire("zip/1D1in_2.txt", pagescode::VersANSI("G512000£¤ORI£¤£¤Texte£¤1+1£¤COL£¤£¤£¤0£¤0£¤0£¤£¤2024£¤0\r\n"
                                                          "G512000£¤ORI£¤£¤Autre£¤2+2£¤COL£¤£¤£¤0£¤0£¤0£¤£¤2024£¤0\r\n"));
  fs::create_directories(Chemin("in"));
  KELZip::ArchiverFichiers(Chemin("in/1D1in_Notes.zip"), {notes, calculs});
  ReprendreNotes = true;
  Importer({Enreg(lit4, {{"INP_CPT", std::string("G512000")}, {"INP_NOM", std::string("Banque")}})});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT NC_CODE, NC_NOTE FROM NOTES_COMPTE ORDER BY NC_CODE"),
            (std::vector<std::string>{"7|Avant", "8|Une", "9|Deux"}));
  EXPECT_EQ(Lignes("SELECT NCC_CODE, NCC_FORMULE FROM NOTES_CAL_COMPTE ORDER BY NCC_CODE"),
            (std::vector<std::string>{"1|1+1", "2|2+2"}));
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

// An account record without a lettering flag makes a customer or supplier letterable and any other account
// not (never a row without a flag); a flag given is kept; an existing account keeps the one it has.
TEST_P(TImportationMagasins, IndicateurDeLettrageParDefautDesComptes) {
  const auto compte = [](const char* Code, const char* Let) {
    TLigneIN ligne(lit4);
    Valoriser(ligne, {{"INP_CPT", std::string(Code)}, {"INP_NOM", std::string("Compte")}});
    if (*Let != '\0') ligne.ValoriserChamp("INP_LET", std::string(Let));
    return ligne.ValeurLigne();
  };
  Importer({compte("0DUPONT", ""), compte("9MOULIN", ""), compte("G512000", ""), compte("0MARTIN", "N"),
            compte("G411000", "1")});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  const std::vector<std::string> attendu = {"411000|O", "512000|N", "C0DUPONT|O", "C0MARTIN|N", "F9MOULIN|O"};
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_LETTRABLE FROM COMPTE ORDER BY CPT_CODE"), attendu);
  // Imported again without flags: the accounts are there, their flags stay as they are.
  Erreurs.Vider();
  Importer({compte("0MARTIN", ""), compte("G411000", ""), compte("G512000", "O")});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_LETTRABLE FROM COMPTE ORDER BY CPT_CODE"), attendu);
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

// A file that carries the entry-reference record before its entries replaces the month's entries of that reference:
// the old ones go, the new ones stay.
TEST_P(TImportationMagasins, EcrituresDeLaReferenceRemplacees) {
  const auto ecriture = [](int64_t Centimes) {
    return std::vector<std::string>{Ligne("VT", D(2024, 3, 10), "G411000", Centimes, 0, {{"INT_EIC", std::string("C$R1")}}),
                                    Ligne("VT", D(2024, 3, 10), "G706000", Centimes, 1), "3"};
  };
  std::vector<std::string> fichier = {"1"};
  for (const std::string& l : ecriture(10000)) fichier.push_back(l);
  Importer(fichier);
  std::string reference = Ligne("VT", D(2024, 3, 1), "", 0, 0, {{"INT_EIC", std::string("C$R1")}});
  reference[0] = '5';
  fichier = {reference, "1"};
  for (const std::string& l : ecriture(5000)) fichier.push_back(l);
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"411000|50|0", "706000|0|50"}));
}

// On the stores that offer a transaction the entries are committed by groups of whole entries, each under a
// level of its own: what the importer says it has stored moves once a group is committed, with the file line of
// its last entry, and an entry that fails once its header is written (none of its lines could be stored) is
// undone alone, the others of its group kept. Behind the service (no transaction) the group is a write block
// of whole entries, counted as stored once the block is sent, and such an entry keeps its header as before.
TEST_P(TImportationMagasins, EcrituresValideesParGroupesUneEcritureEnEchecSeuleAnnulee) {
  std::vector<std::string> fichier = {"1"};
  for (int i = 1; i <= 5; ++i) {
    // The third entry's only line has no amount: refused, the entry fails at its validation.
    fichier.push_back(Ligne("VT", D(2024, 3, i), "G411000", i == 3 ? 0 : 100 * i, 0));
    if (i != 3) fichier.push_back(Ligne("VT", D(2024, 3, i), "G706000", 100 * i, 1));
    fichier.push_back("3");
  }
  Importer(fichier, 30000, false, 2);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_TRUE(Contient("L'écriture doit être composée d'au moins deux lignes !")) << Liste();
  TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  const bool transaction = moteur != nullptr && moteur->TransactionEcritureDisponible();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{transaction ? "4" : "5"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"8"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE AS E WHERE NOT EXISTS (SELECT * FROM LIGNE_ECRITURE AS L WHERE "
                   "L.ECR_CODE = E.ECR_CODE)"),
            std::vector<std::string>{transaction ? "0" : "1"});
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"12"});
  EXPECT_EQ(Enregistrees, (std::vector<std::string>{"2|4|7", "4|8|15"}));
}

// What the importer says it stored counts the entry lines the dossier holds: not the file's due dates and
// notes of the entries, but the balancing line on "471" of an entry that does not balance.
TEST_P(TImportationMagasins, LignesDEcrituresEnregistreesCompteesCommeLeDossier) {
  Importer({"1", Ligne("VT", D(2024, 3, 10), "G411000", 12000, 0, {{"INT_ECH", D(2024, 4, 15)}}),
            Enreg(litE, {{"INE_DAT", D(2024, 4, 30)}, {"INE_MT", int64_t{6000}}}),
            Enreg(litL, {{"INL_EL", std::string("L")}, {"INL_NOTE", std::string("Relancer")}}),
            Ligne("VT", D(2024, 3, 10), "G706000", 12000, 1), "3",
            Ligne("VT", D(2024, 3, 11), "G411000", 5000, 0), Ligne("VT", D(2024, 3, 11), "G706000", 4000, 1), "3"});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"5"});
  ASSERT_FALSE(Enregistrees.empty());
  EXPECT_EQ(Enregistrees.back(), "2|5|9");
}

// A split takes away its section's revision marks once in a group of entries; an entry undone takes its removal
// with it, and the next split of that section in the group removes them again. The dossier refuses the first
// entry's last line when its validation moves it (a trigger of the file), after its lines and split are stored.
TEST_P(TImportationMagasins, MarquesDeRevisionDesSectionsRetireesParLeGroupe) {
  if (GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite) GTEST_SKIP() << "déclencheur du fichier";
  for (const char* section : {"A1", "B1", "C1"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_COLL) "
                                                   "VALUES ('") + section + "', '', '', 'JD')");
  ExecuterSurFichier(RepDossierCompta() + "/D_COMPTA.MDB",
                     "CREATE TRIGGER REFUS_ORDRE BEFORE UPDATE OF LE_ORDRE ON LIGNE_ECRITURE WHEN NEW.LE_LIB = "
                     "'Panne' BEGIN SELECT RAISE(ABORT, 'Ligne refusée par le dossier'); END");
  // The first entry's second line is of an earlier day: the validation puts it first.
  std::vector<std::string> fichier = {"1", Ligne("VT", D(2024, 3, 5), "G411000", 100, 0),
                                      Ligne("VT", D(2024, 3, 3), "G706000", 100, 1,
                                            {{"INT_ANA1", std::string("A1")}, {"INT_LIB", std::string("Panne")}}),
                                      "3"};
  // The next two in the same group, the first of them on the same section.
  for (int i = 2; i <= 3; ++i)
    fichier.insert(fichier.end(), {Ligne("VT", D(2024, 3, i), "G411000", 100 * i, 0),
                                   Ligne("VT", D(2024, 3, i), "G706000", 100 * i, 1,
                                         {{"INT_ANA1", std::string(i == 2 ? "A1" : "C1")}}),
                                   "3"});
  Importer(fichier, 30000, false, 3);
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_TRUE(Contient("Ligne refusée par le dossier")) << Liste();
  // Nothing of the refused entry is left: its header, lines and split went with its savepoint.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LIB = 'Panne'"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_CRE_ORG FROM ANALYTIQUE ORDER BY ANA_N1"),
            (std::vector<std::string>{"A1|2", "C1|3"}));
  EXPECT_EQ(Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV ORDER BY SECR_N1"), std::vector<std::string>{"B1"});
  // The accounts the refused entry made went with it; the next entry made them again.
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE IN ('411000', '706000') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411000", "706000"}));
  EXPECT_TRUE(Lignes("SELECT L.CPT_CODE FROM LIGNE_ECRITURE AS L LEFT JOIN COMPTE AS C ON C.CPT_CODE = L.CPT_CODE "
                     "WHERE C.CPT_CODE IS NULL")
                  .empty());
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
  // Mended: the pass's write block sent what it held on the way out. It is undone: the journal read before
  // the error is not stored, on any store; the line loop never runs.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
  EXPECT_TRUE(fs::exists(Chemin("in/1D1in.ERR")));
}

// The records of the pass before the entries that write through statements: the purges, the analytic sections and
// distribution keys, the archived balances (of an account, of an earlier exercise, of an extra-accounting value)
// and an extra-accounting date.
TEST_P(TImportationMagasins, EnregistrementsAvantLesEcritures) {
  Importer({
      "V8",
      "V9",
      Enreg(litA, {{"A_STYP", std::string("S")}, {"A_N1", std::string("ADM")}, {"A_LIB", std::string("Administration")}}),
      Enreg(litA, {{"A_STYP", std::string("C")}, {"A_CODE", std::string("K1")}, {"A_LIB", std::string("Frais")},
                   {"A_AUTO", std::string("O")}}),
      Enreg(litA, {{"A_STYP", std::string("L")}, {"A_CODE", std::string("K1")}, {"A_N1", std::string("ADM")},
                   {"A_TAUX", int64_t{3333}}}),
      Enreg(lit4, {{"INP_CPT", std::string("G512000")}, {"INP_NOM", std::string("Banque")}, {"CUM7", int64_t{12345}}}),
      Enreg(lit4, {{"INP_CPT", std::string("S65PP03NAI")}, {"CUM3", int64_t{1506202300}}}),
      Enreg(lit8, {{"INB_AA", int64_t{2024}}, {"INB_MM", int64_t{6}}, {"INB_NUM", std::string("G606000")},
                   {"INB_DEB", int64_t{200}}, {"INB_MON", std::string("E")}}),
      Enreg(lit8, {{"INB_AA", int64_t{2024}}, {"INB_MM", int64_t{6}}, {"INB_NUM", std::string("SCA")},
                   {"INB_DEB_CUM", int64_t{5000}}, {"INB_MON", std::string("E")}}),
  });
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT SEC_LIB FROM SECTION_ANA WHERE SEC_N1 = 'ADM'"), std::vector<std::string>{"Administration"});
  EXPECT_EQ(Lignes("SELECT LR_ORDRE, LR_REPARTITION FROM LIGNE_REPARTITION WHERE CR_CODE = 'K1'"),
            std::vector<std::string>{"0|33,33"});
  // 33.33 is not 100: the key is no longer automatic.
  EXPECT_EQ(Lignes("SELECT CR_LIB, CR_AUTO FROM CLE_REPARTITION WHERE CR_CODE = 'K1'"),
            std::vector<std::string>{"Frais|False"});
  EXPECT_EQ(Lignes("SELECT ARC_ANNEE, ARC_MOIS, ARC_DEB_CUM FROM ARCHIVAGE WHERE CPT_CODE = '512000'"),
            std::vector<std::string>{"2023|12|123,45"});
  EXPECT_EQ(Lignes("SELECT ARC_DEB FROM ARCHIVAGE WHERE CPT_CODE = '606000' AND ARC_ANNEE = 2024 AND ARC_MOIS = 6"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SCA' AND EC_MOIS = 6"),
            std::vector<std::string>{"50"});
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65PP03NAI'"),
            std::vector<std::string>{FloatToStr(EncodeDate(2023, 6, 15))});
}

// Bank-reconciliation lines: each gives a history entry of two lines. A line that fails ends the import, and the
// history entries of the lines read before it go with it: none is left without its lines.
TEST_P(TImportationMagasins, LignesDeRapprochementEtLEchecDeLUneDElles) {
  const auto ligne = [](int Mois) {
    return Enreg(lit9, {{"INR_JL", std::string("BQ")}, {"INR_DAT", D(2024, 3, 15)}, {"INR_COMPTE", std::string("G512000")},
                        {"INR_DC", int64_t{0}}, {"INR_MTO", int64_t{15000}}, {"INR_DEVISE", std::string("E")},
                        {"INR_TAUX", int64_t{0}}, {"INR_RAPDOR", D(2024, Mois, 1)}});
  };
  Importer({ligne(4)});
  EXPECT_FALSE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM HISTO_ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, HLE_DEB_ORG, HLE_CRE_ORG FROM HISTO_LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"471|0|150", "512000|150|0"}));
  // The line's reconciliation date, the last day of its month; its counterpart's mark, day 8 of the date count.
  std::unique_ptr<TKELQuery> rapp =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT HLE_RAPP FROM HISTO_LIGNE_ECRITURE ORDER BY CPT_CODE");
  ASSERT_FALSE(rapp->Eof());
  EXPECT_EQ(rapp->FieldByName("HLE_RAPP").AsDateTime(), TDateTime(8));
  rapp->Next();
  ASSERT_FALSE(rapp->Eof());
  EXPECT_EQ(rapp->FieldByName("HLE_RAPP").AsDateTime(), D(2024, 4, 30));
  rapp.reset();

  // The reconciliation month of the second line made 13 in its bytes.
  std::string fausse = ligne(4);
  const size_t mois = fausse.find("202404");
  ASSERT_NE(mois, std::string::npos);
  fausse.replace(mois, 6, "202413");
  Erreurs.Vider();
  Importer({ligne(5), fausse});
  EXPECT_TRUE(Contient("Date de rapprochement invalide (202413")) << Liste();
  EXPECT_TRUE(Contient("Import interrompu")) << Liste();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM HISTO_ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"2"});
}

// More entries than the entry tables keep between two drops of their rows, one in two of the closed exercise;
// Euros receives the total of the history entries.
std::vector<std::string> FichierLong(int64_t& Euros) {
  std::vector<std::string> fichier = {"1"};
  Euros = 0;
  for (int i = 0; i < 520; ++i) {
    const bool histo = i % 2 == 1;
    const TDateTime date = D(histo ? 2023 : 2024, 1 + i % 12, 1 + i % 28);
    const int64_t montant = 1 + i % 7;
    if (histo) Euros += montant;
    std::string debit = Ligne("VT", date, "G411000", montant * 100, 0);
    std::string credit = Ligne("VT", date, "G706000", montant * 100, 1);
    if (histo) debit[0] = credit[0] = 'H';
    fichier.insert(fichier.end(), {debit, credit, "3"});
  }
  return fichier;
}

TEST_P(TImportationMagasins, FichierLongSansGarderSesEcrituresEnMemoire) {
  // The history tables are freed and opened again on the way, every entry is stored.
  int64_t euros = 0;
  Importer(FichierLong(euros));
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

// ---- Synchronised generation --------------------------------------------------------------------------------------

// A file with every kind of entry data: due dates, approvals, analytic rows, VAT splits of a customer's payments,
// letterings (one group left short), reconciliation and VAT dates, history entries, an unbalanced entry.
std::vector<std::string> FichierComplet() {
  std::vector<std::string> f = {
      Enreg(lit7, {{"INJ_NUM", std::string("BQ")}, {"INJ_NOM", std::string("Banque")}, {"INJ_NAT", std::string("3")}}),
      "1",
      Ligne("VT", D(2024, 3, 5), "0DUPONT", 24000, 0,
            {{"INT_ECH", D(2024, 4, 5)}, {"INT_PIE", std::string("F1")}, {"INT_LET_CODE", std::string("AA")}}),
      Enreg(litE, {{"INE_DAT", D(2024, 5, 5)}, {"INE_MT", int64_t{12000}}}),
      Enreg(litBAP, {{"BAP_DATE_VALIDATION", D(2024, 3, 20)}, {"BAP_AUTOMATIQUE", std::string("1")},
                     {"BAP_VALIDATEUR", std::string("JD")}}),
      Ligne("VT", D(2024, 3, 5), "G706000", 20000, 1, {{"INT_ANA1", std::string("ATL")}}),
      Ligne("VT", D(2024, 3, 5), "G445710", 4000, 1),
      "3",
      Ligne("BQ", D(2024, 4, 5), "C0DUPONT", 24000, 1, {{"INT_LET_CODE", std::string("AA")}}),
      Ligne("BQ", D(2024, 4, 5), "G512000", 24000, 0, {{"INT_RAPDOR", D(2024, 4, 1)}, {"INT_DATE_TVA", D(2024, 4, 5)}}),
      "3",
      // A payment of the customer under its code of the file ("0..."): it gets its VAT split too.
      Ligne("BQ", D(2024, 6, 20), "0DUPONT", 1000, 1),
      Ligne("BQ", D(2024, 6, 20), "G512000", 1000, 0),
      "3",
      Ligne("VT", D(2024, 6, 10), "0DUPONT", 5000, 0, {{"INT_LET_CODE", std::string("BB")}}),
      Ligne("VT", D(2024, 6, 12), "G706000", 4000, 1),
      "3",
  };
  for (int i = 0; i < 4; ++i) {
    std::string debit = Ligne("VT", D(2023, 2 + i, 10 + i), "G411000", 1000 * (i + 1), 0);
    std::string credit = Ligne("VT", D(2023, 2 + i, 10 + i), "G706000", 1000 * (i + 1), 1, {{"INT_ANA1", std::string("HIS")}});
    debit[0] = credit[0] = 'H';
    f.insert(f.end(), {debit, credit, "3"});
  }
  for (int i = 0; i < 3; ++i)
    f.insert(f.end(), {Ligne("VT", D(2024, 7, 1 + i), "G411000", 500, 0, {{"INT_ANA1", std::string("B")}}),
                       Ligne("VT", D(2024, 7, 1 + i), "G706000", 500, 1), "3"});
  return f;
}

// What an import leaves in the dossier, codes aside: each query's rows sorted, so that no store's order counts.
std::vector<std::vector<std::string>> EtatDossier() {
  const char* requetes[] = {
      "SELECT E.JNL_CODE, E.ECR_ANNEE, E.ECR_MOIS, E.ECR_EXT, E.ECR_STATUT, L.LE_JOUR, L.CPT_CODE, L.LE_LIB, L.LE_PIECE, "
      "L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LET, L.LE_ORDRE FROM ECRITURE AS E INNER JOIN "
      "LIGNE_ECRITURE AS L ON L.ECR_CODE = E.ECR_CODE",
      "SELECT L.CPT_CODE, L.LE_JOUR, H.ECH_DATE, H.ECH_MONTANT FROM ECHEANCE AS H INNER JOIN LIGNE_ECRITURE AS L ON "
      "L.LE_CODE = H.LE_CODE",
      "SELECT BAP_BAE_VALIDATEUR, BAP_BAE_DATE_VALIDATION, BAP_BAE_AUTOMATIQUE FROM BAP_BAE",
      "SELECT L.CPT_CODE, L.LE_JOUR, A.ANA_N1, A.ANA_DEB_ORG, A.ANA_CRE_ORG, A.ANA_DEB_PIV, A.ANA_CRE_PIV FROM "
      "ANALYTIQUE AS A INNER JOIN LIGNE_ECRITURE AS L ON L.LE_CODE = A.LE_CODE",
      "SELECT L.CPT_CODE, T.LTE_OP, T.TVA_CODE, T.LTE_MT FROM LIGNE_TVA_ENCAISSEMENT AS T INNER JOIN LIGNE_ECRITURE AS "
      "L ON L.LE_CODE = T.LE_CODE",
      "SELECT E.JNL_CODE, E.HE_ANNEE, E.HE_MOIS, L.HLE_JOUR, L.CPT_CODE, L.HLE_LIB, L.HLE_DEB_ORG, L.HLE_CRE_ORG, "
      "L.HLE_DEB_PIV, L.HLE_CRE_PIV FROM HISTO_ECRITURE AS E INNER JOIN HISTO_LIGNE_ECRITURE AS L ON L.HE_CODE = "
      "E.HE_CODE",
      "SELECT L.CPT_CODE, L.HLE_JOUR, A.HANA_N1, A.HANA_DEB_ORG, A.HANA_CRE_ORG, A.HANA_DEB_PIV, A.HANA_CRE_PIV FROM "
      "HISTO_ANALYTIQUE AS A INNER JOIN HISTO_LIGNE_ECRITURE AS L ON L.HLE_CODE = A.HLE_CODE",
      "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1 FROM BALANCE",
      "SELECT CPT_CODE, ARC_ANNEE, ARC_MOIS, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE",
      // The dates, and whether each (and the FEC number) is there at all: no value is no value in both modes.
      "SELECT L.CPT_CODE, L.LE_JOUR, L.LE_RAPP, L.LE_DATE_TVA, L.LE_RAPP IS NULL, L.LE_ANC IS NULL, L.LE_DATE_TVA IS "
      "NULL, L.LE_DATE_LET IS NULL, E.ECR_DATE_VAL IS NULL, E.ECR_IVOLTA IS NULL, E.ECR_NUM_FEC IS NULL FROM "
      "ECRITURE AS E INNER JOIN LIGNE_ECRITURE AS L ON L.ECR_CODE = E.ECR_CODE",
      "SELECT L.CPT_CODE, L.HLE_JOUR, L.HLE_RAPP IS NULL, L.HLE_DATE_TVA IS NULL, L.HLE_DATE_LET IS NULL, "
      "E.HE_DATE_VAL IS NULL, E.HE_NUM_FEC IS NULL FROM HISTO_ECRITURE AS E INNER JOIN HISTO_LIGNE_ECRITURE AS L ON "
      "L.HE_CODE = E.HE_CODE",
  };
  std::vector<std::vector<std::string>> etat;
  for (const char* r : requetes) {
    std::vector<std::string> lignes = LignesRequete(r, "DB_D_COMPTA");
    std::sort(lignes.begin(), lignes.end());
    etat.push_back(std::move(lignes));
  }
  return etat;
}

void ViderEcritures() {
  for (const char* table : {"LIGNE_TVA_ENCAISSEMENT", "BAP_BAE", "ECHEANCE", "ANALYTIQUE", "LIGNE_ECRITURE", "ECRITURE",
                            "HISTO_ANALYTIQUE", "HISTO_LIGNE_ECRITURE", "HISTO_ECRITURE", "BALANCE", "ARCHIVAGE"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("DELETE FROM ") + table);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableECRITURE(), compta.TableLIGNE_ECRITURE(), compta.TableBALANCEBrute()});
}

class TImportationSynchronisee : public TImportationMagasins {
protected:
  TImportationSynchronisee() {
    if (!Ouvert()) return;
    // Customer payments carry VAT on receipts: the payment line of the bank journal gets its split.
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    compta.TablePARAMETRE()->Edit();
    compta.TablePARAMETRE()->FieldByName("PAR_SAISIE_ENC_CLIENT").SetAsBoolean(true);
    compta.TablePARAMETRE()->Post();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CA3, CPT_CA12, TVA_CODE) "
                                       "VALUES ('706000', 'Ventes', FALSE, '08', '08', 'T20')");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_TYPE_TVA, CPT_COMPTE_REF) "
                                       "VALUES ('C0DUPONT', 'Dupont', FALSE, 'E', '706000')");
    KELBdd::RafraichirTables({compta.TableCOMPTE()});
  }
  ~TImportationSynchronisee() override {
    if (Ouvert()) DataModuleBDDCommun().SetGenerationEcritureLocale(false);
  }
};

TEST_P(TImportationSynchronisee, MemeDossierQueLaGenerationDirecte) {
  const std::vector<std::string> fichier = FichierComplet();
  Importer(fichier);
  ASSERT_FALSE(Contient("Import interrompu")) << Liste();
  const auto direct = EtatDossier();
  // The fixture shows what it must: every kind of row is there, both payments split.
  for (const auto& lignes : direct) EXPECT_FALSE(lignes.empty());
  EXPECT_EQ(direct[4].size(), 2u);

  // Synchronised: the whole file in one hand-over at the end, then in lots of two entries handed over
  // while the next ones are built.
  DataModuleBDDCommun().SetGenerationEcritureLocale(true);
  for (int32_t lot : {30000, 2}) {
    SCOPED_TRACE(lot);
    ViderEcritures();
    Erreurs.Vider();
    Importer(fichier, lot);
    EXPECT_FALSE(Contient("Import interrompu")) << Liste();
    EXPECT_EQ(EtatDossier(), direct);
    EXPECT_TRUE(Contient("Il manque une partie du lettrage pour le compte \"C0DUPONT\" groupe \"BB\" !")) << Liste();
  }
}

// The balance the lines' own movements keep while the file is imported (summed per entry, or per lot for the
// synchronised generators, each account's row then written once) is, to the cent, the balance rebuilt from the
// entries, in both modes, on the file of every kind of entry data.
TEST_P(TImportationSynchronisee, BalanceTenueParLesMouvementsEgaleSaReconstruction) {
  const std::string requete =
      "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV, "
      "BAL_DEB_NP1_REV, BAL_CRE_NP1_REV FROM BALANCE WHERE BAL_DEB_N <> 0 OR BAL_CRE_N <> 0 OR BAL_DEB_NP1 <> 0 OR "
      "BAL_CRE_NP1 <> 0 ORDER BY CPT_CODE";
  for (const bool synchronise : {false, true}) {
    SCOPED_TRACE(synchronise);
    DataModuleBDDCommun().SetGenerationEcritureLocale(synchronise);
    ViderEcritures();
    Erreurs.Vider();
    Importer(FichierComplet(), 2, true);
    ASSERT_FALSE(Contient("Import interrompu")) << Liste();
    const std::vector<std::string> tenue = Lignes(requete);
    std::string texte;
    for (const std::string& l : tenue) texte += l + "\n";
    EXPECT_EQ(tenue.size(), 6u) << texte;
    TMajBalance().CreerBalance();
    EXPECT_EQ(Lignes(requete), tenue);
  }
}

// The end of a hand-over lends the module's entry tables to the mapper's connection to read the new rows: back
// on the dossier's own connection, they complete a row through it, the mapper's connection gone by then.
TEST_P(TImportationSynchronisee, LesTablesDuModuleSeCompletentApresLaSynchronisation) {
  DataModuleBDDCommun().SetGenerationEcritureLocale(true);
  int64_t euros = 0;
  Importer(FichierLong(euros));
  ASSERT_FALSE(Contient("Import interrompu")) << Liste();
  TKELTable& ecriture = *DataModuleBDDCompta().TableECRITURE();
  const std::vector<std::string> stockees =
      Lignes("SELECT ECR_CODE, ECR_STATUT, ECR_MOIS FROM ECRITURE ORDER BY ECR_CODE");
  ASSERT_FALSE(stockees.empty());
  std::vector<std::string> lues;
  for (const std::string& l : stockees) {
    ASSERT_TRUE(ecriture.FindKey({Variant(StrToInt(l.substr(0, l.find('|'))))})) << l;
    lues.push_back(ecriture.FieldByName("ECR_CODE").AsString() + "|" + ecriture.FieldByName("ECR_STATUT").AsString() +
                   "|" + ecriture.FieldByName("ECR_MOIS").AsString());
  }
  EXPECT_EQ(lues, stockees);
}

TEST_P(TImportationSynchronisee, SecondeImportationSurUnDossierQuiALesDonnees) {
  DataModuleBDDCommun().SetGenerationEcritureLocale(true);
  const std::vector<std::string> fichier = FichierComplet();
  Importer(fichier, 3);
  ASSERT_FALSE(Contient("Import interrompu")) << Liste();
  const auto premier = EtatDossier();
  Erreurs.Vider();
  Importer(fichier, 3);
  ASSERT_FALSE(Contient("Import interrompu")) << Liste();
  const auto second = EtatDossier();
  // Each line, due date, approval, split, history line and history split is there twice; the balance doubles.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(second[i].size(), 2 * premier[i].size()) << i;
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = '512000'"),
            std::vector<std::string>{"500|0"});
  // Every code is the server's: no temporary code is left behind.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE < 1 OR ECR_CODE < 1"),
            std::vector<std::string>{"0"});
}

// A value longer than its column (a VAT box of four characters for LTE_OP, of two): each mode meets it the same
// way. Where the store keeps the whole text (the SQLite-backed files) both store it whole; where the server
// refuses it (MariaDB, and the service before it), both imports stop with the refusal in the report, the mapper
// never storing a value cut short.
TEST_P(TImportationSynchronisee, ValeurTropLongueTraiteeDeLaMemeFaconDansLesDeuxModes) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_CA3 = '0800', CPT_CA12 = '0800' WHERE CPT_CODE = '706000'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const bool serveur = GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite;
  const std::vector<std::string> fichier = FichierComplet();
  std::vector<std::string> fins;
  for (const bool synchronise : {false, true}) {
    SCOPED_TRACE(synchronise);
    DataModuleBDDCommun().SetGenerationEcritureLocale(synchronise);
    ViderEcritures();
    Erreurs.Vider();
    Importer(fichier, 2);
    std::string fin;
    for (const std::string& l : Erreurs.Lignes())
      if (l.rfind("Import interrompu", 0) == 0) fin = l;
    EXPECT_EQ(!fin.empty(), serveur) << Liste();
    // The mapper's failure comes with its own prefix; the refusal is the same.
    fins.push_back(fin.empty() ? fin : fin.substr(fin.find(" : ") + 3));
    // The file keeps the four characters (the data layer shows a column within its size).
    if (!serveur) {
      EXPECT_EQ(Lignes("SELECT LENGTH(LTE_OP) FROM LIGNE_TVA_ENCAISSEMENT"), (std::vector<std::string>{"4", "4"}));
    }
  }
  // The service tells no more than that the server refused a statement (its text varies with the connection).
  if (GetParam() == TMagasin::MariaDB) {
    EXPECT_EQ(fins[1], "Erreur de synchronisation des écritures : " + fins[0]);
    EXPECT_NE(fins[0].find("Data too long for column 'LTE_OP'"), std::string::npos);
  } else if (serveur) {
    EXPECT_TRUE(fins[1].starts_with("Erreur de synchronisation des écritures : Une erreur s'est produite"))
        << fins[1];
  }
}

// A trigger of the dossier refusing every new line of that label: the database itself refuses the row, on the
// store's own connection as on the mapper's.
void RefuserLignesDeLibelle(TMagasin Magasin, const std::string& Libelle) {
  if (Magasin == TMagasin::Jet || Magasin == TMagasin::SQLite) {
    ExecuterSurFichier(RepDossierCompta() + "/D_COMPTA.MDB",
                       "CREATE TRIGGER REFUS_LIGNE BEFORE INSERT ON LIGNE_ECRITURE WHEN NEW.LE_LIB = '" + Libelle +
                           "' BEGIN SELECT RAISE(ABORT, 'Ligne refusée par le dossier'); END");
    return;
  }
  // The server's schema, reached directly (the engines send no trigger definition).
  ConnexionBrute(KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1"))
      ->Executer("CREATE TRIGGER REFUS_LIGNE BEFORE INSERT ON LIGNE_ECRITURE FOR EACH ROW IF NEW.LE_LIB = '" + Libelle +
                 "' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ligne refusée par le dossier'; END IF");
}

// A mapper that fails in the middle of the file (the dossier refuses a line of the second lot) ends the import
// there: "Import interrompu" with the mapper's failure, whichever of the generator's next steps raises it; what
// was stored before the file and the lot handed over before stay whole, no row keeps a temporary code, and no
// entry after the failing lot reaches the dossier.
TEST_P(TImportationSynchronisee, EchecDuMappeurEnCoursDImportInterromptLImport) {
  DataModuleBDDCommun().SetGenerationEcritureLocale(true);
  Importer(FichierComplet(), 3);
  ASSERT_FALSE(Contient("Import interrompu")) << Liste();
  const auto avant = EtatDossier();

  RefuserLignesDeLibelle(GetParam(), "REFUS");
  std::vector<std::string> fichier = {"1"};
  for (int i = 1; i <= 8; ++i)
    fichier.insert(fichier.end(),
                   {Ligne("VT", D(2024, 9, i), "G411000", 100 * i, 0),
                    Ligne("VT", D(2024, 9, i), "G706000", 100 * i, 1,
                          {{"INT_LIB", std::string(i == 4 ? "REFUS" : "Ventes")}}),
                    "3"});
  Erreurs.Vider();
  Importer(fichier, 2);
  // The service tells its client no more than that the server refused a statement.
  const bool service = GetParam() == TMagasin::ServiceGRPC || GetParam() == TMagasin::ServiceJSON;
  bool interrompu = false;
  for (const std::string& l : Erreurs.Lignes())
    interrompu |= l.rfind("Import interrompu (ligne ", 0) == 0 &&
                  l.find("Erreur de synchronisation des écritures : ") != std::string::npos &&
                  (service || l.find("Ligne refusée par le dossier") != std::string::npos);
  EXPECT_TRUE(interrompu) << Liste();
  EXPECT_FALSE(Contient("Compte rendu d'importation")) << Liste();

  // The earlier import's rows are there row for row (the balance moves, its rows are not compared); of the
  // file, the first lot whole, nothing after the failing one.
  const auto apres = EtatDossier();
  for (size_t i = 0; i < 7; ++i)
    EXPECT_TRUE(std::includes(apres[i].begin(), apres[i].end(), avant[i].begin(), avant[i].end())) << i;
  EXPECT_EQ(Lignes("SELECT L.LE_JOUR, L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE AS L INNER JOIN "
                   "ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE WHERE E.ECR_MOIS = 9 AND L.LE_JOUR <= 2 ORDER BY "
                   "L.LE_JOUR, L.CPT_CODE"),
            (std::vector<std::string>{"1|411000|1|0", "1|706000|0|1", "2|411000|2|0", "2|706000|0|2"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_MOIS = 9 AND ECR_CODE IN (SELECT ECR_CODE FROM "
                   "LIGNE_ECRITURE WHERE LE_JOUR >= 5)"),
            std::vector<std::string>{"0"});
  for (const char* requete : {"SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE_TEMP <> 0 OR ECR_THREADID <> 0",
                              "SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE_TEMP <> 0 OR LE_THREADID <> 0",
                              "SELECT COUNT(*) FROM ECHEANCE WHERE ECH_CODE_TEMP <> 0 OR ECH_THREADID <> 0",
                              "SELECT COUNT(*) FROM HISTO_ECRITURE WHERE HE_CODE_TEMP <> '0' OR HE_THREADID <> 0",
                              "SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE WHERE HLE_CODE_TEMP <> '0' OR "
                              "HLE_THREADID <> 0"})
    EXPECT_EQ(Lignes(requete), std::vector<std::string>{"0"}) << requete;
}

KEL_INSTANCIER_MAGASINS(TImportationSynchronisee);
KEL_INSTANCIER_MAGASINS(TImportationMagasins);

}  // namespace
}  // namespace kel
