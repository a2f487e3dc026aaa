// The invoicing export on a real dossier (firm "1", dossier "D1", exercise 2024 in euros): the IN lines it
// writes, to the position; the customers, suppliers, banks and sections it writes at once; the window's
// runs (a refused file, entries before the exercise, customers only, the import with the platform's
// statuses, a file on a network file system); the preview and its tabs; the stored settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/engines/TLiteConnection.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "integration/facturation/U_ImportLUMO.h"
#include "integration/facturation/U_VisuEcrImportQuibClient.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// A line of the export, built field by field at its positions (values in the ANSI code page).
class TLigneTRS {
public:
  explicit TLigneTRS(size_t Longueur = 1124) : FTexte(Longueur, ' ') {}
  TLigneTRS& P(size_t Position, const std::string& Valeur) {
    const std::string octets = pagescode::VersANSI(Valeur);
    if (FTexte.size() < Position - 1 + octets.size()) FTexte.resize(Position - 1 + octets.size(), ' ');
    FTexte.replace(Position - 1, octets.size(), octets);
    return *this;
  }
  const std::string& Texte() const { return FTexte; }

private:
  std::string FTexte;
};

// An entry line: journal, account, direction, amount in hundredths, date "yyyymmdd", piece.
TLigneTRS Ecriture(const std::string& Jal, const std::string& Compte, const std::string& DC, const std::string& Montant,
                   const std::string& Date, const std::string& Piece) {
  TLigneTRS l;
  l.P(1, Jal).P(4, "LOT1").P(14, Compte).P(24, DC).P(25, Montant).P(41, "Facture " + Piece).P(91, Date).P(109, Piece);
  return l;
}

// A customer line (no entry date): account, collective, name.
TLigneTRS Client(const std::string& Compte, const std::string& Nom) {
  TLigneTRS l;
  l.P(14, Compte).P(143, Nom).P(183, "411000");
  return l;
}

TLigneTRS Enreg(const std::string& Debut) {
  TLigneTRS l(450);
  l.P(1, Debut);
  return l;
}

class ImportLUMO : public TDossierOuvertTest {
protected:
  // MagasinSQLite: the dossier's files served by the SQLite engine instead of the Jet one.
  explicit ImportLUMO(bool MagasinSQLite = false) : TDossierOuvertTest(MagasinSQLite) {
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VT', 'Ventes', 2, 'B')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VP', 'Ventes pièce', 2, 'P')");
    Imp = std::make_unique<TImportLUMO>();
  }
  ~ImportLUMO() override { Imp.reset(); }

  std::string Fichier(const std::vector<TLigneTRS>& Lignes, const std::string& Nom = "export/FACT.TRS") {
    std::string contenu;
    for (const TLigneTRS& l : Lignes) contenu += l.Texte() + "\r\n";
    return Ecrire(Nom, contenu);
  }
  // The IN lines the conversion of those lines writes.
  std::vector<std::string> Convertir(const std::vector<TLigneTRS>& Lignes) {
    Imp->CheminFichierImport = Fichier(Lignes);
    const std::string sortie = Chemin("sortie.in");
    {
      TEcrivainIN f(sortie, false);
      Imp->CreationFichierIN(f);
      f.Fermer();
    }
    std::vector<std::string> lignes;
    TLecteurIN lecteur(sortie);
    std::string l;
    while (lecteur.LireLigne(l)) lignes.push_back(pagescode::DepuisOEM(l));
    return lignes;
  }
  static std::string Zone(const std::string& Ligne, size_t Position, size_t Largeur) {
    return Ligne.size() < Position ? std::string() : Ligne.substr(Position - 1, Largeur);
  }
  static std::vector<std::string> Types(const std::vector<std::string>& Lignes) {
    std::vector<std::string> t;
    for (const std::string& l : Lignes) t.push_back(l.substr(0, l[0] == '2' ? 1 : l[0] == 'E' ? 1 : l.size()));
    return t;
  }
  int Nombre(const std::string& Requete) { return StrToInt(Lignes(Requete).at(0)); }
  // The import of a file of two invoices known to the approved platform, and their statuses.
  void ImporterEtVerifierStatuts();

  std::unique_ptr<TImportLUMO> Imp;
};

// ---- The IN file -------------------------------------------------------------------------------------------

TEST_F(ImportLUMO, CompteDeLaLigne) {
  struct TCas {
    std::string Code14, Coll183, Code756, Coll769, Attendu;
  };
  const TCas cas[] = {
      {"411000", "", "", "", "G411000"},      {"0ABC", "", "", "", "0ABC"},
      {"9XYZ", "", "", "", "9XYZ"},          {"", "", "MARTIN", "411000", "CMARTIN"},
      {"", "", "martin", "401000", "FMARTIN"}, {"DUPONT", "411000", "", "", "CDUPONT"},
      {"CDUPONT", "411000", "", "", "CDUPONT"}, {"706000", "411000", "", "", "C706000"},
      {"ABCDEFGHIJ", "", "ABCDEFGHIJKLM", "401", "FABCDEFGHIJKL"},
  };
  for (const TCas& c : cas) {
    TLigneTRS l = Ecriture("VT", c.Code14, "D", "000000000001000", "20240315", "F1");
    l.P(183, c.Coll183).P(756, c.Code756).P(769, c.Coll769);
    const std::vector<std::string> in = Convertir({l});
    ASSERT_EQ(in.size(), 3u) << c.Attendu;
    EXPECT_EQ(Trim(Zone(in[1], 47, 13)), c.Attendu) << c.Code14 << c.Code756;
  }
}

TEST_F(ImportLUMO, LigneEcritureALaPosition) {
  TLigneTRS l = Ecriture("VT", "411000", "C", "-000000000012345", "20240315", "FA2024-000123");
  l.P(24, "C").P(25, "-00000000012345").P(41, "Vente café" + std::string(40, ' ')).P(143, "Dupont SA").P(140, "PRE").P(751, "2000").P(741, "4567");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE) VALUES ('N20', 20, " +
      KELValSQLJet::Instance().LaDate(EncodeDate(2014, 1, 1)) + ")");
  const std::vector<std::string> in = Convertir({l});
  ASSERT_EQ(in.size(), 3u);
  EXPECT_EQ(in[0], "100");
  EXPECT_EQ(in[2], "3");
  const std::string& e = in[1];
  EXPECT_EQ(utf8::Longueur(e), 650u);
  EXPECT_EQ(Zone(e, 1, 3), "200");
  EXPECT_EQ(Zone(e, 4, 6), "240315");
  EXPECT_EQ(Zone(e, 10, 5), "     ");
  EXPECT_EQ(Trim(utf8::Milieu(e, 14, 32)), "Vente café");
  EXPECT_EQ(Trim(utf8::Milieu(e, 46, 13)), "G411000");
  // A negative amount on a credit line: positive, direction "3".
  EXPECT_EQ(utf8::Milieu(e, 59, 1), "3");
  EXPECT_EQ(utf8::Milieu(e, 60, 12), "000000012345");
  EXPECT_EQ(utf8::Milieu(e, 78, 2), "P ");
  EXPECT_EQ(utf8::Milieu(e, 81, 1), "0");
  EXPECT_EQ(Trim(utf8::Milieu(e, 94, 30)), "Dupont SA");
  EXPECT_EQ(Trim(utf8::Milieu(e, 124, 4)), "VT");
  EXPECT_EQ(utf8::Milieu(e, 154, 1), "E");
  EXPECT_EQ(utf8::Milieu(e, 172, 8), "4-000123");
  // Slip mode: the document goes with the line.
  EXPECT_EQ(Trim(utf8::Milieu(e, 392, 32)), "");
  EXPECT_EQ(Trim(utf8::Milieu(e, 424, 32)), "GED;4567");
  EXPECT_EQ(Trim(utf8::Milieu(e, 528, 16)), "FA2024-000123");
  EXPECT_EQ(utf8::Milieu(e, 544, 8), "20140101");
  EXPECT_EQ(Trim(utf8::Milieu(e, 600, 50)), "Vente café");
}

TEST_F(ImportLUMO, JournalHAEtModePiece) {
  TLigneTRS ha = Ecriture("#HA", "607000", "D", "000000000001000", "20240315", "A1");
  TLigneTRS vp = Ecriture("VP", "411000", "D", "000000000001000", "20240316", "B1");
  vp.P(741, "88");
  std::vector<std::string> in = Convertir({ha, vp});
  ASSERT_EQ(in.size(), 6u);
  EXPECT_EQ(Trim(utf8::Milieu(in[1], 124, 4)), "HA");
  // The piece-mode journal opens its block with "199" and keeps the document with the entry.
  EXPECT_EQ(in[3], "199");
  EXPECT_EQ(Trim(utf8::Milieu(in[4], 392, 32)), "GED;88");
  EXPECT_EQ(Trim(utf8::Milieu(in[4], 424, 32)), "");

  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('ACH', 'Achats', 1)");
  in = Convertir({ha});
  // The block opening follows the mode the previous conversion of the window left.
  EXPECT_EQ(in[0], "199");
  EXPECT_EQ(Trim(utf8::Milieu(in[1], 124, 4)), "ACH");
}

TEST_F(ImportLUMO, BlocsParJournalMoisLotEtDevise) {
  TLigneTRS a = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "1");
  TLigneTRS b = Ecriture("VT", "706000", "C", "000000000001000", "20240316", "2");
  b.P(4, "LOT2");
  TLigneTRS c = Ecriture("VT", "706000", "C", "000000000001000", "20240401", "3");
  c.P(4, "LOT2");
  TLigneTRS d = Ecriture("VT", "706000", "C", "000000000001000", "20240402", "4");
  d.P(4, "LOT2").P(203, "USD").P(553, "0000012345").P(206, "000000000002000");
  TLigneTRS e = Ecriture("VT", "706000", "C", "000000000001000", "20240403", "5");
  e.P(4, "LOT2").P(203, "USD");
  const std::vector<std::string> in = Convertir({a, b, c, d, e});
  const std::vector<std::string> attendu = {"100", "2", "3", "100", "2", "3", "100", "2", "3", "100", "2", "3", "100", "2", "3"};
  ASSERT_EQ(Types(in), attendu);
  // A currency with a rate: the letter of the commons' table or the code's first letter, the rate divided by
  // ten, the amount of the currency; without a rate the line is in euros.
  EXPECT_EQ(utf8::Milieu(in[10], 154, 1), "U");
  EXPECT_EQ(Trim(utf8::Milieu(in[10], 516, 12)), "1234");
  EXPECT_EQ(utf8::Milieu(in[10], 60, 12), "000000002000");
  EXPECT_EQ(utf8::Milieu(in[13], 154, 1), "E");
  EXPECT_EQ(Trim(utf8::Milieu(in[13], 516, 12)), "");
  EXPECT_EQ(utf8::Milieu(in[13], 60, 12), "000000001000");
}

// A firm working with the client component keeps the batches of one journal and month together, and (with
// the option ticked) opens a block for each new customer or supplier.
TEST_F(ImportLUMO, BlocsAvecLeComposantClient) {
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  ParametrageCommun().QuibClientSQLServeur = "serveur";
  TLigneTRS c1 = Ecriture("VT", "DUPONT", "D", "000000000001000", "20240315", "1");
  c1.P(183, "411000").P(4, "LOT1");
  TLigneTRS g1 = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "1");
  g1.P(4, "LOT2");
  TLigneTRS c2 = Ecriture("VT", "MARTIN", "D", "000000000001000", "20240315", "2");
  c2.P(183, "411000").P(4, "LOT3");
  TLigneTRS g2 = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "2");
  g2.P(4, "LOT3");
  EXPECT_EQ(Types(Convertir({c1, g1, c2, g2})),
            (std::vector<std::string>{"100", "2", "2", "3", "100", "2", "2", "3"}));
  Imp->CheckBoxRuptAutoEcrCptTier = false;
  EXPECT_EQ(Types(Convertir({c1, g1, c2, g2})), (std::vector<std::string>{"100", "2", "2", "2", "2", "3"}));
}

TEST_F(ImportLUMO, EcheancesEtVentilations) {
  // An entry line with its own due date and two split slots, then another entry line: the splits, then the
  // line's own due date with the line's own amount (not the last split's).
  TLigneTRS a = Ecriture("VT", "411000", "D", "000000000012000", "20240315", "1");
  a.P(101, "20240415").P(830, "A").P(1025, "SECT1").P(1095, "000000000002000").P(1125, "SECT 2").P(1195, "-00000000010000");
  TLigneTRS b = Ecriture("VT", "706000", "C", "000000000012000", "20240315", "1");
  b.P(101, "20240430");
  TLigneTRS e1 = Enreg("#E");
  e1.P(3, "20240505").P(11, "000000000006000").P(26, "X");
  TLigneTRS e2 = Enreg("#E");
  e2.P(3, "20240605").P(11, "000000000006000").P(26, "A");
  const std::vector<std::string> in = Convertir({a, b, e1, e2});
  ASSERT_EQ(Types(in), (std::vector<std::string>{"100", "2", "2", "2", "E", "2", "E", "E", "3"}));
  EXPECT_EQ(Trim(utf8::Milieu(in[2], 46, 13)), "X");
  EXPECT_EQ(Trim(utf8::Milieu(in[2], 456, 20)), "SECT1");
  EXPECT_EQ(utf8::Milieu(in[2], 60, 12), "000000002000");
  EXPECT_EQ(Trim(utf8::Milieu(in[3], 456, 20)), "SECT 2");
  EXPECT_EQ(utf8::Milieu(in[3], 60, 12), "000000010000");
  EXPECT_EQ(in[4], "E240415000000012000B ");
  // The second line is followed by its "#E" records: only those, an unknown payment code left empty.
  EXPECT_EQ(in[6], "E240505000000006000  ");
  EXPECT_EQ(in[7], "E240605000000006000B ");
}

// A line that cannot be read is a blocking error naming it, the reading going on to the end of the file; the
// dossier gets nothing of such a file, not even the customers of its good lines.
TEST_F(ImportLUMO, LigneIllisibleBloqueLeFichierSansRienEcrire) {
  TLigneTRS montant = Ecriture("VT", "706000", "C", "0000000000010A0", "20240315", "1");
  TLigneTRS taux = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "2");
  taux.P(203, "USD").P(553, "1e300");
  TLigneTRS ventilation = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "3");
  ventilation.P(1025, "ATELIER").P(1095, "00000000000XX00");
  TLigneTRS echeance = Enreg("#E");
  echeance.P(3, "20240415").P(11, "12 3 4Z");
  std::string cr = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "4").Texte();
  cr[60] = '\r';
  // One megabyte in the label: every later position is that field's.
  std::string long1Mo = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "5").Texte();
  long1Mo.insert(45, std::string(1 << 20, 'A'));
  TLigneTRS section = Enreg("#A");
  section.P(3, "NOUVELLE").P(23, "Section");
  Parametre("PAR_NIV_ANA", 1);
  Imp->CheminFichierImport = Ecrire("export/FACT.TRS", Client("DUPONT", "Dupont").Texte() + "\r\n" +
                                                           montant.Texte() + "\r\n" + taux.Texte() + "\r\n" +
                                                           ventilation.Texte() + "\r\n" + echeance.Texte() + "\r\n" +
                                                           cr + "\r\n" + long1Mo + "\r\n" + section.Texte() + "\r\n");
  TEcrivainIN f(Chemin("sortie.in"), false);
  Imp->CreationFichierIN(f);
  f.Fermer();
  EXPECT_EQ(Imp->ListeErreurBloquante,
            (TStringList{"Ligne 2 : '0000000000010A0' n'est pas une valeur entière correcte",
                         "Ligne 3 : '1e300' n'est pas un taux de conversion correct",
                         "Ligne 4 : '00000000000XX00' n'est pas une valeur entière correcte",
                         "Ligne 5 : '12 3 4Z' n'est pas une valeur entière correcte",
                         std::string("Ligne 6 : ") + MessageCRIsole,
                         "Ligne 7 : 'AAAAAAAAAA' n'est pas une valeur numérique correcte"}));
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM SECTION_ANA"), 0);
}

// ---- Customers, suppliers, banks, sections -----------------------------------------------------------------

TEST_F(ImportLUMO, ClientEtSecondPassageSansChangement) {
  TLigneTRS c = Client("DUPONT", "Dupont SARL");
  c.P(225, "12B, avenue Foch").P(265, "Bât. A").P(345, "75016").P(355, "Paris").P(395, "0102030405");
  c.P(670, "123 456 789 00012").P(690, "6201Z").P(832, "contact@dupont.fr").P(942, "Jean").P(831, "A");
  c.P(435, "BNP Paris").P(515, "30004").P(520, "00001").P(525, "12345678901");
  TLigneTRS f = Client("MARTIN", "");
  f.P(183, "401000").P(670, "123 456 789 0001").P(831, "X").P(912, "Martin et Fils");
  const std::vector<TLigneTRS> lignes = {c, f};
  ASSERT_EQ(Convertir(lignes), (std::vector<std::string>{"100", "3"}));
  EXPECT_FALSE(Imp->EcritureDansFichier);
  EXPECT_EQ(Lignes("SELECT CPT_CATEG, CPT_LIB, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"),
            std::vector<std::string>{"C|Dupont SARL|O"});
  const std::vector<std::string> attendu = {
      "CDUPONT|Dupont SARL|12B|avenue Foch|Bât. A|75016|Paris|123456789|00012|6201Z|contact@dupont.fr|Jean|B",
      "FMARTIN|Martin et Fils|||||||||||"};
  const std::string requete =
      "SELECT CPT_CODE, TIER_RS, TIER_NUM_VOIE, TIER_NAT_VOIE, TIER_CPLT, TIER_POSTAL, TIER_BUREAU, TIER_SIREN, "
      "TIER_NIC, TIER_APE, TIER_ADR_EMAIL, TIER_PRENOM, TIER_REGL FROM TIERS ORDER BY CPT_CODE";
  EXPECT_EQ(Lignes(requete), attendu);
  const std::vector<std::string> banque =
      Lignes("SELECT BQE_LIB, BQE_DOM, BQE_ETAB, BQE_GUICHET, BQE_CPT, TIERS.BQE_CODE = BANQUE.BQE_CODE FROM BANQUE "
             "INNER JOIN TIERS ON TIERS.TIER_CODE = BANQUE.TIER_CODE");
  ASSERT_EQ(banque.size(), 1u);
  EXPECT_EQ(banque[0].substr(0, banque[0].rfind('|')), "BNP Paris|BNP Paris|30004|00001|12345678901");

  // A second conversion of the same file changes nothing.
  Convertir(lignes);
  EXPECT_EQ(Lignes(requete), attendu);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM BANQUE"), 1);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE IN ('CDUPONT', 'FMARTIN')"), 2);
}

TEST_F(ImportLUMO, BanquesEtAdresseDeRelance) {
  TLigneTRS c = Client("DUPONT", "Dupont");
  TLigneTRS b1 = Enreg("#B");
  b1.P(3, "Banque Un").P(53, "Domiciliation").P(103, "3 rue Neuve").P(253, "69001").P(258, "Lyon");
  b1.P(332, "FR7630004000011234567890143").P(366, "BNPAFRPP").P(377, "RUM-1").P(412, "20240101").P(420, "20240201");
  TLigneTRS b2 = Enreg("#B");
  b2.P(3, "Banque Un bis").P(332, "FR7630004000011234567890143").P(377, "RUM-1");
  TLigneTRS m = Enreg("#M");
  m.P(3, "relance@dupont.fr");
  // A bank record after an entry line whose customer was not updated is ignored.
  TLigneTRS e = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "1");
  TLigneTRS b3 = Enreg("#B");
  b3.P(3, "Ignorée").P(332, "FR7600000000000000000000000");
  Convertir({c, b1, b2, m, e, b3});
  EXPECT_EQ(Lignes("SELECT BQE_LIB, BQE_DOM, BQE_NUM_VOIE, BQE_NAT_VOIE, BQE_POSTAL, BQE_BUREAU, BQE_IBAN, BQE_SWIFT, "
                   "BQE_RUM FROM BANQUE"),
            // The second record of the same IBAN updates the same row, its blank fields included.
            std::vector<std::string>{"Banque Un bis|Domiciliation|||||FR7630004000011234567890143||RUM-1"});
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM BANQUE WHERE BQE_DATE_RUM IS NOT NULL AND BQE_DATE_FRST IS NOT NULL"), 1);
  EXPECT_EQ(Lignes("SELECT TIER_ADR_EMAIL_RELANCE FROM TIERS WHERE CPT_CODE = 'CDUPONT'"),
            std::vector<std::string>{"relance@dupont.fr"});
}

TEST_F(ImportLUMO, RelationsDossierCoupeLesMisesAJour) {
  Parametre("PAR_REL_DOSSIER", true);
  TLigneTRS c = Client("DUPONT", "Dupont");
  c.P(831, "P").P(786, "FR7630004000011234567890143");
  TLigneTRS b = Enreg("#B");
  b.P(3, "Banque").P(332, "FR7630004000011234567890143");
  Convertir({c, b});
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM BANQUE"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"), 0);
}

TEST_F(ImportLUMO, SectionsAnalytiques) {
  Parametre("PAR_NIV_ANA", 2);
  TLigneTRS e = Ecriture("VT", "706000", "C", "000000000010000", "20240315", "1");
  e.P(1025, "IGNOREE").P(1095, "000000000010000");
  TLigneTRS a = Enreg("#A");
  a.P(3, "AT ELIER").P(23, "Atelier").P(87, "MACH1").P(107, "Machine 1").P(171, "N3").P(191, "Niveau 3");
  a.P(255, "-00000000004000");
  const std::vector<std::string> in = Convertir({e, a});
  ASSERT_EQ(Types(in), (std::vector<std::string>{"100", "2", "2", "3"}));
  EXPECT_EQ(Trim(utf8::Milieu(in[2], 46, 13)), "X");
  EXPECT_EQ(Trim(utf8::Milieu(in[2], 456, 20)), "ATELIER");
  EXPECT_EQ(Trim(utf8::Milieu(in[2], 476, 20)), "MACH1");
  EXPECT_EQ(utf8::Milieu(in[2], 60, 12), "000000004000");
  EXPECT_EQ(Lignes("SELECT SEC_LIB, SEC_N1, SEC_N2 FROM SECTION_ANA ORDER BY SEC_CODE"),
            (std::vector<std::string>{"Atelier|ATELIER|", "Machine 1|ATELIER|MACH1"}));
  Convertir({e, a});
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM SECTION_ANA"), 2);
}

TEST_F(ImportLUMO, SeparerVoie) {
  struct TCas {
    std::string Voie, Numero, Nom;
  };
  const TCas cas[] = {{"12 rue des Lilas", "12", "rue des Lilas"}, {"12B, avenue Foch", "12B", "avenue Foch"},
                      {"rue sans numéro", "", "rue sans numéro"},   {"12345 route", "1234", "5 route"},
                      {"", "", ""}};
  for (const TCas& c : cas) {
    std::string numero, nom;
    TImportLUMO::SeparerVoie(c.Voie, numero, nom);
    EXPECT_EQ(numero, c.Numero) << c.Voie;
    EXPECT_EQ(nom, c.Nom) << c.Voie;
  }
}

// ---- The window's runs -----------------------------------------------------------------------------------------

TEST_F(ImportLUMO, FichierErroneRefuseEtRenomme) {
  TLigneTRS a = Ecriture("VT", "706000", "C", "000000000001000", "20241315", "1");
  TLigneTRS b = Ecriture("VT", "411000", "X", "000000000001000", "20240315", "1");
  Imp->EditFicEmet = Fichier({Client("DUPONT", "Dupont"), a, b});
  bool affichee = false;
  Imp->AfficherErreurs = [&] { affichee = true; };
  EXPECT_EQ(Imp->ButtonOkClick(), mrOk);
  EXPECT_TRUE(Imp->ErreursBloq);
  EXPECT_TRUE(affichee);
  EXPECT_EQ(Imp->ListeErreurs.Lignes(),
            (TStringList{"Ligne 2 : Date d'écriture non valide.", "Ligne 3 : Code Débit/Crédit non valide."}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Attention le fichier est erroné, il ne sera pas importé."});
  EXPECT_FALSE(fs::exists(Imp->FichierIN));
  EXPECT_FALSE(fs::exists(Chemin("export/FACT.TRS")));
  EXPECT_TRUE(fs::exists(Chemin("export/FACT.TRS_ERR")));
  // A refused file leaves nothing of itself: its customers are not written either.
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 0);
}

// A stray CR inside a line of the export: that line is refused whole under its own number, not read as two
// lines whose second half makes customers of the fields it runs over.
TEST_F(ImportLUMO, CRIsoleDansUneLigneRefuseLeFichier) {
  TLigneTRS c = Ecriture("VP", "DUPONT", "D", "000000000012000", "20240315", "FA1");
  c.P(183, "411000").P(143, "Dupont").P(972, "GUID-1").P(1008, "20240316");
  std::string casse = c.Texte();
  casse[700] = '\r';
  Imp->EditFicEmet = Ecrire("export/FACT.TRS", Client("MARTIN", "Martin").Texte() + "\r\n" + casse + "\r\n" +
                                                   Ecriture("VP", "706000", "C", "000000000012000", "20240315", "FA1").Texte() +
                                                   "\r\n");
  EXPECT_EQ(Imp->ButtonOkClick(), mrOk);
  EXPECT_TRUE(Imp->ErreursBloq);
  EXPECT_EQ(Imp->ListeErreurs.Lignes(), TStringList{std::string("Ligne 2 : ") + MessageCRIsole});
  EXPECT_EQ(Messages, std::vector<std::string>{"Attention le fichier est erroné, il ne sera pas importé."});
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM COMPTE WHERE CPT_CATEG IN ('C', 'F')"), 0);
  EXPECT_TRUE(fs::exists(Chemin("export/FACT.TRS_ERR")));
}

// The import's messages name the lines of the export, not those of the IN file made from it: an account
// renamed for its characters, an entry balanced on "471", an entry beyond the next exercise (two customers
// first, a block closed and opened between the last two).
TEST_F(ImportLUMO, MessagesDeLImportNommentLesLignesDeLExport) {
  TLigneTRS vente = Ecriture("VT", "706000", "C", "000000000001000", "20240315", "F1");
  TLigneTRS client = Ecriture("VT", "DUP/ONT", "D", "000000000001500", "20240315", "F1");
  client.P(183, "411000");
  TLigneTRS autre = Ecriture("VT", "MAR&TIN", "D", "000000000000500", "20240320", "F2");
  autre.P(183, "411000");
  TLigneTRS produit = Ecriture("VT", "706000", "C", "000000000000500", "20240320", "F2");
  TLigneTRS tardive = Ecriture("VT", "706000", "C", "000000000000100", "20260105", "F3");
  Imp->EditFicEmet = Fichier({Client("DUPONT", "Dupont"), Client("DURAND", "Durand"), vente, client, autre, produit, tardive});
  EXPECT_EQ(Imp->ButtonOkClick(), mrYes);
  const TStringList& l = Imp->ListeErreurs.Lignes();
  std::string rapport;
  for (const std::string& e : l) rapport += e + "\n";
  EXPECT_TRUE(std::find(l.begin(), l.end(), "Ligne 4: Le compte 'CDUP/ONT' contenait des caractères illégaux, il a été "
                                             "renommé 'CDUP_ONT'") != l.end()) << rapport;
  EXPECT_TRUE(std::find(l.begin(), l.end(), "Ligne 5: Le compte 'CMAR&TIN' contenait des caractères illégaux, il a été "
                                             "renommé 'CMAR_TIN'") != l.end()) << rapport;
  EXPECT_TRUE(std::find(l.begin(), l.end(), "    - écriture du journal VT de 03/2024 (ligne 3) : 5,00 au crédit du compte 471") !=
              l.end()) << rapport;
  EXPECT_TRUE(std::find(l.begin(), l.end(), "ligne 7: La date d'écriture est supérieure à la fin d'exercice N+1 !") != l.end())
      << rapport;
}

TEST_F(ImportLUMO, EcritureAvantExerciceRienImporteFichierGarde) {
  Imp->EditFicEmet = Fichier({Client("DUPONT", "Dupont"), Ecriture("VT", "706000", "C", "000000000001000", "20231215", "F9")});
  EXPECT_TRUE(Imp->CheckBoxEffacer);
  EXPECT_EQ(Imp->ButtonOkClick(), mrOk);
  EXPECT_FALSE(Imp->ErreursBloq);
  EXPECT_EQ(Imp->ListeErreurs.Lignes(),
            TStringList{"- L'écriture F9 du journal VT, a une date inférieure au début d'exercice !"});
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 1);
  // Nothing was imported: the file stays for a later run.
  EXPECT_TRUE(fs::exists(Imp->EditFicEmet));
}

TEST_F(ImportLUMO, ClientsSeulsSansRienImporter) {
  for (int mode : {0, 1}) {
    Imp->RadioGroupModeInt = mode;
    Imp->EditFicEmet = Fichier({Client("DUPONT", "Dupont")});
    EXPECT_EQ(Imp->ButtonOkClick(), mrOk) << mode;
    EXPECT_FALSE(fs::exists(Imp->EditFicEmet)) << mode;
    EXPECT_FALSE(Imp->EcritureDansFichier);
  }
  // Customers only reads no entry: the entry lines are customers and suppliers too.
  Imp->EditFicEmet = Fichier({Ecriture("VT", "DURAND", "D", "000000000001000", "20240315", "1").P(183, "411000")});
  EXPECT_EQ(Imp->ButtonOkClick(), mrOk);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 2);
}

TEST_F(ImportLUMO, ImportEtStatutsPlateforme) { ImporterEtVerifierStatuts(); }

// The same on a dossier the SQLite engine serves: the statuses are written in the dossier's own write block.
class ImportLUMOSurSQLite : public ImportLUMO {
protected:
  ImportLUMOSurSQLite() : ImportLUMO(true) {}
};

TEST_F(ImportLUMOSurSQLite, ImportEtStatutsPlateforme) {
  ImporterEtVerifierStatuts();
  for (const std::string& m : Messages) EXPECT_EQ(m.find("Une erreur est survenue"), std::string::npos) << m;
}

// A failure while the dossier's updates are written, once the file is read: the store undoes what the file
// wrote before it.
TEST_F(ImportLUMOSurSQLite, EchecEnEcrivantLesMisesAJourNeLaisseRien) {
  Parametre("PAR_NIV_ANA", 1);
  TLigneTRS section = Enreg("#A");
  section.P(3, "NOUVELLE").P(23, "Section");
  Sql("DROP TABLE SECTION_ANA");
  EXPECT_THROW(Convertir({Client("DUPONT", "Dupont"), Ecriture("VT", "706000", "C", "000000000001000", "20240315", "1"),
                          section}),
               std::exception);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 0);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"), 0);
}

void ImportLUMO::ImporterEtVerifierStatuts() {
  TLigneTRS c1 = Ecriture("VP", "DUPONT", "D", "000000000012000", "20240315", "FA1");
  c1.P(183, "411000").P(143, "Dupont").P(741, "321").P(972, "GUID-1").P(1008, "20240316");
  TLigneTRS p1 = Ecriture("VP", "706000", "C", "000000000012000", "20240315", "FA1");
  p1.P(972, "GUID-AUTRE").P(1008, "20240317");
  TLigneTRS c2 = Ecriture("VP", "DUPONT", "D", "000000000006000", "20240320", "FA2");
  c2.P(4, "LOT2").P(183, "411000").P(741, "ABC").P(972, "GUID-2").P(1008, "20240321");
  TLigneTRS p2 = Ecriture("VP", "706000", "C", "000000000006000", "20240320", "FA2");
  p2.P(4, "LOT2");
  Sql("INSERT INTO STATUT_PA (SP_DOC_PIC, SP_DAA_ID, SP_STATUT, ECR_CODE) VALUES ('GUID-2', 5, 205, 0)");
  Imp->EditFicEmet = Fichier({c1, p1, c2, p2});
  EXPECT_EQ(Imp->ButtonOkClick(), mrYes);
  EXPECT_FALSE(Imp->ImportRefuse);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 2);
  // Entries of the invoicing export carry the import status 4.
  EXPECT_EQ(Lignes("SELECT ECR_GED, ECR_STATUT FROM ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{"GED;321|4", "GED;ABC|4"}));
  // Only the first identifier of an invoice number is recorded.
  ASSERT_EQ(Imp->DictionaireFacturePA.size(), 2u);
  EXPECT_EQ(Imp->DictionaireFacturePA[0].second.GUID, "GUID-1");
  EXPECT_EQ(Lignes("SELECT SP_DAA_ID, SP_STATUT, SP_DATE IS NOT NULL, ECR_CODE = (SELECT MIN(ECR_CODE) FROM ECRITURE) "
                   "FROM STATUT_PA WHERE SP_DOC_PIC = 'GUID-1'"),
            std::vector<std::string>{"321|200|1|1"});
  // An existing row: only its entry changes.
  EXPECT_EQ(Lignes("SELECT SP_DAA_ID, SP_STATUT, ECR_CODE = (SELECT MAX(ECR_CODE) FROM ECRITURE) FROM STATUT_PA WHERE "
                   "SP_DOC_PIC = 'GUID-2'"),
            std::vector<std::string>{"5|205|1"});
  EXPECT_FALSE(fs::exists(Imp->EditFicEmet));
}

TEST_F(ImportLUMO, ReferenceDocumentNonNumeriqueStockeZero) {
  TLigneTRS c = Ecriture("VP", "DUPONT", "D", "000000000012000", "20240315", "FA7");
  c.P(183, "411000").P(741, "DOC-A").P(972, "GUID-7").P(1008, "20240316");
  TLigneTRS p = Ecriture("VP", "706000", "C", "000000000012000", "20240315", "FA7");
  Imp->EditFicEmet = Fichier({c, p});
  EXPECT_EQ(Imp->ButtonOkClick(), mrYes);
  EXPECT_EQ(Lignes("SELECT SP_DAA_ID, SP_STATUT FROM STATUT_PA WHERE SP_DOC_PIC = 'GUID-7'"),
            std::vector<std::string>{"0|200"});
  EXPECT_EQ(Messages, std::vector<std::string>{"La référence GED \"DOC-A\" de la facture FA7 n'est pas numérique : son "
                                               "statut PA est enregistré sans numéro de document."});
}

TEST_F(ImportLUMO, FichierAbsent) {
  Imp->EditFicEmet = Chemin("absent.trs");
  EXPECT_EQ(Imp->ButtonOkClick(), mrNone);
  EXPECT_EQ(Messages, std::vector<std::string>{"Le fichier spécifié n'existe pas !"});
}

TEST_F(ImportLUMO, FichierSurReseauLuDepuisUneCopie) {
  struct TRetablir {
    ~TRetablir() { TLiteConnection::ForcerSystemeFichiersReseau(std::nullopt); }
  } retablir;
  TLiteConnection::ForcerSystemeFichiersReseau(true);
  Imp->CheckBoxEffacer = false;
  Imp->EditFicEmet = Fichier({Client("DUPONT", "Dupont")}, "reseau/LUMO.TRS");
  std::string lu;
  Imp->Progression = [&](int32_t, int32_t) { lu = Imp->CheminFichierImport; };
  EXPECT_EQ(Imp->ButtonOkClick(), mrOk);
  EXPECT_TRUE(Imp->EffacerfichierTmp);
  EXPECT_NE(lu, Imp->EditFicEmet);
  EXPECT_EQ(fs::path(lu).filename(), "LUMO.TRS");
  EXPECT_FALSE(fs::exists(lu));
  EXPECT_TRUE(fs::exists(Imp->EditFicEmet));
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 1);
}

// Every pending export of the dossier's folder in one run: concatenated, previewed, integrated, then deleted,
// or moved to ".TRS_ERR" all together when the whole is refused.
TEST_F(ImportLUMO, RecuperationAutomatique) {
  const fs::path dossier = fs::path(ParametrageCommun().RepCompta) / NomRepertoireDossier("1", "D1");
  const auto ecrire = [&](const char* Nom, const TLigneTRS& L) {
    std::ofstream(dossier / Nom, std::ios::binary) << L.Texte() << "\r\n";
  };
  ecrire("a.trs", Ecriture("VT", "411000", "D", "000000000001000", "20240315", "1"));
  ecrire("b.trs", Ecriture("VT", "706000", "C", "000000000001000", "20240315", "1"));
  // Without the function "CIIN" nothing is recovered.
  Imp->RecupLUMOAuto();
  EXPECT_TRUE(fs::exists(dossier / "a.trs"));
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 0);
  Sql("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('CIIN', 'Intégration')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Imp->EditFicEmet = "/ailleurs/LUMO.TRS";
  Imp->CheckBoxEffacer = false;
  size_t lignesVues = 0;
  Imp->AfficherApercu = [&](TImportLUMO& I) {
    lignesVues = I.Apercu.size();
    return static_cast<int>(mrOk);
  };
  Imp->RecupLUMOAuto();
  EXPECT_EQ(lignesVues, 2u);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 1);
  EXPECT_FALSE(fs::exists(dossier / "a.trs"));
  EXPECT_FALSE(fs::exists(dossier / "b.trs"));
  EXPECT_EQ(Imp->EditFicEmet, "/ailleurs/LUMO.TRS");
  EXPECT_FALSE(Imp->CheckBoxEffacer);

  ecrire("c.trs", Ecriture("VT", "411000", "D", "000000000001000", "20241315", "2"));
  ecrire("d.trs", Ecriture("VT", "706000", "C", "000000000001000", "20240315", "2"));
  Imp->RecupLUMOAuto();
  EXPECT_TRUE(fs::exists(dossier / "c.TRS_ERR"));
  EXPECT_TRUE(fs::exists(dossier / "d.TRS_ERR"));
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 1);
}

// ---- The preview -------------------------------------------------------------------------------------------------

TEST_F(ImportLUMO, ApercuOngletsEtPieces) {
  TLigneTRS a = Ecriture("VT", "411000", "D", "000000000012000", "20240315", "1");
  a.P(101, "20240415").P(41, "Vente é");
  TLigneTRS b = Ecriture("VT", "706000", "C", "-00000000012000", "20240315", "1");
  TLigneTRS e1 = Enreg("#E");
  e1.P(3, "20240505").P(11, "000000000006000");
  TLigneTRS e2 = Enreg("#E");
  e2.P(3, "20240605").P(11, "000000000006000");
  TLigneTRS c = Ecriture("AC", "607000", "D", "000000000001000", "20240310", "2");
  TLigneTRS d = Ecriture("VT", "706000", "C", "000000000001000", "20240201", "3");
  Imp->EditFicEmet = Fichier({a, b, e1, e2, Client("DUPONT", "Dupont"), c, d});
  Imp->AttenteCreationVisuSurTraitement();
  ASSERT_EQ(Imp->Apercu.size(), 4u);
  const TLigneApercu& r1 = Imp->Apercu[0];
  EXPECT_EQ(r1.DATE_ECR, "15/03/2024");
  EXPECT_EQ(r1.COMPTE, "411000");
  EXPECT_EQ(r1.LIB_ECR, "Vente é 1");
  EXPECT_EQ(r1.ECHEANCE, "15/04/2024");
  EXPECT_EQ(r1.DEBIT, StrToCurr("120"));
  EXPECT_EQ(Imp->Apercu[1].ECHEANCE, "Multi");
  EXPECT_EQ(Imp->Apercu[1].CREDIT, StrToCurr("-120"));
  // The preview writes nothing into the dossier.
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM TIERS"), 0);

  TVisuEcrImportQuibClient visu(Imp->Apercu);
  visu.Initialiser();
  std::vector<std::string> onglets;
  for (const auto& o : visu.Onglets()) onglets.push_back(o.Libelle);
  EXPECT_EQ(onglets, (std::vector<std::string>{"02/2024 VT", "03/2024 AC", "03/2024 VT"}));
  EXPECT_EQ(visu.LignesOnglet(2).size(), 2u);
  EXPECT_EQ(visu.LabelNbPiece(), "3 Pièces à intégrer");
  EXPECT_EQ(visu.ListeRuptureTrait(), (TStringList{"1§1", "3§2", "4§3"}));
  // Without an operator the questions are answered no: nothing is integrated, nothing moved.
  EXPECT_EQ(visu.Integrer(), mrCancel);
  EXPECT_EQ(visu.Refuser(), mrNone);
}

TEST_F(ImportLUMO, ApercuSansAccordRienIntegre) {
  // A refused file first: its refusal does not carry over to the next run of the window.
  Imp->EditFicEmet = Fichier({Ecriture("VT", "706000", "C", "000000000001000", "20241315", "1")}, "export/REFUS.TRS");
  Imp->ButtonOkClick();
  ASSERT_TRUE(Imp->ErreursBloq);
  Imp->CheckBoxVisuEcr = true;
  Imp->EditFicEmet = Fichier({Ecriture("VT", "706000", "C", "000000000001000", "20240315", "1")});
  int montre = 0;
  Imp->AfficherApercu = [&](TImportLUMO& I) {
    ++montre;
    EXPECT_EQ(I.Apercu.size(), 1u);
    return static_cast<int>(mrCancel);
  };
  EXPECT_EQ(Imp->ButtonOkClick(), mrOk);
  EXPECT_EQ(montre, 1);
  EXPECT_EQ(Nombre("SELECT COUNT(*) FROM ECRITURE"), 0);
  EXPECT_TRUE(fs::exists(Imp->EditFicEmet));

  Imp->EditFicEmet = Fichier({Client("DUPONT", "Dupont")});
  Imp->ButtonOkClick();
  EXPECT_EQ(Messages.back(), "Il n'y a aucune écriture à visualiser");
}

TEST_F(ImportLUMO, ReglagesConserves) {
  EXPECT_EQ(Imp->EditCodePrel, "PRE");
  EXPECT_EQ(Imp->EditCodeLcr, "LCR");
  EXPECT_TRUE(Imp->CheckBoxEffacer);
  Imp->EditFicEmet = "/donnees/export.trs";
  Imp->CheckBoxEffacer = false;
  Imp->EditLibDef = "Vente";
  Imp->CheckBoxRuptAutoEcrCptTier = false;
  Imp.reset();
  const TReglagesLUMO r = TReglagesLUMO::Lire();
  EXPECT_EQ(r.NomFicEmet, "/donnees/export.trs");
  EXPECT_FALSE(r.Efface);
  EXPECT_EQ(r.LibDef, "Vente");
  EXPECT_FALSE(r.RupAutoParTiers);
  EXPECT_EQ(r.CodePrel, "PRE");
}

}  // namespace
}  // namespace kel
