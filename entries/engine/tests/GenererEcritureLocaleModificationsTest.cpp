// The synchronised generator's changes of a held entry on a real dossier (firm "1", dossier "D1", exercise 2024
// in euros): the field changes of a line, the queries on the lines, the side records in the local rows and
// their queued web statements, the VAT-on-receipts check, the analytic marking of accounts, the transfer of a
// stored entry up to its validation, and the copy of a loaded entry back into the web dossier.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

// The synchronised generator with its real store; Valider records the entry it would validate.
class TLocaleModif : public TGenererEcritureLocale {
public:
  using TGenererEcritureLocale::TGenererEcritureLocale;

  // Opens an entry with a fixed header apart from year, month and journal. The inherited method is
  // protected, hence this public way in for the tests.
  TErreurEcriture Commencer(int32_t Annee, uint8_t Mois, const std::string& Jnl) {
    return EcrireEnteteEcriture(Annee, Mois, 'E', Jnl, false, "REF", "", false, TStatutEcriture::tseSaisie, true, 0, 0);
  }
  // Takes the place of the real validation: it copies the header and lines as they stand at the
  // call and reports success. A transfer can thus be examined up to this point without its
  // validated result being written.
  TErreurEcriture Valider(bool MajAutoCollaborateur) override {
    ++Validations;
    ValiderMajAuto = MajAutoCollaborateur;
    EnteteValidee = GetEcriture();
    LignesValidees.clear();
    // The count is signed and can be -1 when no entry has been loaded; the loop then simply does
    // not run.
    for (int32_t i = 0; i < GetNbLignes(); ++i) LignesValidees.push_back(LLignes(i));
    return eeOk;
  }
  // Staying at 0 is the proof that a transfer was refused before it came to validation.
  int32_t Validations = 0;
  bool ValiderMajAuto = false;
  TEcriture EnteteValidee;
  std::vector<TLigneEcriture> LignesValidees;
};

// Fixture for changes to a held entry. It adds three general accounts that are neither analytic
// nor collective, and gives its tests a generator whose validation is only recorded. Web hooks and
// message redirection are shared by the whole program, so they are reset at the end.
class TModificationsLocales : public TDossierGenerateur {
protected:
  TModificationsLocales() {
    for (const char* compte : {"401000", "401100", "4191000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte\", "
                 "\"G\", \"N\", FALSE)",
                 compte));
    Rafraichir();
  }
  // Tests install lambdas that capture their own locals or the fixture. Both hooks outlive the
  // test, so they are removed here before those captures can be called again.
  ~TModificationsLocales() override {
    DefinirCopieWebListes({});
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }

  std::unique_ptr<TLocaleModif> Locale() {
    auto g = std::make_unique<TLocaleModif>();
    // The code comes by reference and the value left in it is the answer. eeSupN is recorded and
    // then accepted; other refusals stand and come back to the caller.
    g->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
      Refus.push_back(e);
      if (e == eeSupN) e = eeOk;
    });
    return g;
  }
  // Needed after plain SQL writes, so that the shared tables show them. Journals and parameters
  // are included because the transfer tests change the journal types and the edition date.
  static void Rafraichir() {
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableJOURNAL(), compta.TableECRITURE(),
                              compta.TableLIGNE_ECRITURE(), compta.TablePARAMETRE()});
  }
  // Edits the parameter row through the shared table object itself. Changer only sets fields: Edit
  // and Post are done around it, and a setter must not move to another row.
  static void Parametre(const std::function<void(TKELTable&)>& Changer) {
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    Changer(parametre);
    parametre.Post();
  }
  // The first value of a "SELECT x AS V ..." on the dossier, empty when no row.
  static std::string Texte(const std::string& Requete) {
    // The query has to name its column V. An empty text does not tell a missing row from an empty
    // value, so tests compare with a value they expect.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
    return q->Eof() ? std::string() : q->FieldByName("V").AsString();
  }
};

// ---- Line changes -------------------------------------------------------------------------------------------

TEST_F(TModificationsLocales, ChangementsDeChampsDUneLigne) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "512000", 0, 100), eeOk);
  const int32_t leCode = g->LLignes(0).LE_CODE;
  struct TCas {
    const char* Quoi;
    std::function<TErreurEcriture()> Changer;
    std::function<std::string(const TLigneEcriture&)> Lire;
    std::string Attendu;
  };
  const std::vector<TCas> cas = {
      {"jour", [&] { return g->ModifierJourLigne(0, 7); },
       [](const TLigneEcriture& l) { return std::to_string(l.LE_JOUR); }, "7"},
      {"pièce", [&] { return g->ModifierPieceLigne(0, "P\"2\t"); },
       [](const TLigneEcriture& l) { return l.LE_PIECE; }, "P 2"},
      {"facture", [&] { return g->ModifierFactureLigne(0, "FA9"); },
       [](const TLigneEcriture& l) { return l.LE_FACTURE; }, "FA9"},
      {"lien GED", [&] { return g->ModifierGedLigne(0, "GED1"); }, [](const TLigneEcriture& l) { return l.LE_GED; },
       "GED1"},
      {"libellé", [&] { return g->ModifierLibelleLigne(0, "Nouveau"); },
       [](const TLigneEcriture& l) { return l.LE_LIB; }, "Nouveau"},
      {"règlement", [&] { return g->ModifierReglementLigne(0, 'C'); },
       [](const TLigneEcriture& l) { return std::string(1, l.LE_REGL); }, "C"},
      {"ligne entière",
       [&] {
         return g->ModifierLigne(0, 9, "PX", "Tout", Euros(80), Currency(), "706000", "", Euros(2), "KG", "FX",
                                 Euros(3), "L");
       },
       [](const TLigneEcriture& l) {
         return Format("%d|%s|%s|%s|%s|%s|%s|%s|%s", static_cast<int>(l.LE_JOUR), l.LE_PIECE, l.LE_LIB, l.CPT_CODE,
                       l.UN_CODE, l.LE_FACTURE, l.UN_CODE2, KELValSQL::Monnaie(l.LE_DEB_ORG),
                       KELValSQL::Monnaie(l.LE_QTE2));
       },
       "9|PX|Tout|706000|KG|FX|L|80|3"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    ASSERT_EQ(c.Changer(), eeOk);
    EXPECT_EQ(c.Lire(g->LLignes(0)), c.Attendu);
    // A change keeps the line's temporary code; the search in the local table below depends on it.
    EXPECT_EQ(g->LLignes(0).LE_CODE, leCode);
    // The other line is left alone.
    EXPECT_EQ(g->LLignes(1).CPT_CODE, "512000");
  }
  // The local row follows the held line.
  TMemTable& t = g->KbmMemTableLigneEcritureLocal();
  // FindKey also makes the row found the current one, and the two field reads below come from that
  // row.
  ASSERT_TRUE(t.FindKey({Variant(leCode)}));
  EXPECT_EQ(t.FieldByName("CPT_CODE").AsString(), "706000");
  EXPECT_EQ(t.FieldByName("LE_LIB").AsString(), "Tout");
  // A refused change returns the refusal; an index outside the lines raises.
  EXPECT_EQ(g->ModifierLigne(1, 5, "P", "L", Currency(), Euros(100), "INCONNU", "", Currency(), "", "", Currency(),
                             ""),
            eeCptCodeNonTrouve);
  // The refused change named another account; the held line still has the old one, so nothing was
  // applied before the check.
  EXPECT_EQ(g->LLignes(1).CPT_CODE, "512000");
  EXPECT_THROW(g->ModifierLibelleLigne(2, "x"), ERangeError);
}

// ---- Queries on the lines -------------------------------------------------------------------------------------

TEST_F(TModificationsLocales, RequetesSurLesLignes) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  // Before any line: nothing found.
  EXPECT_EQ(g->NumLigneTVA(), -1);
  EXPECT_EQ(g->NumLigneTiers(), -1);
  // An index without a line gives zero here instead of raising, unlike the change methods.
  EXPECT_EQ(g->MontantLigne(0), Currency());
  // The order of these five lines fixes the indexes used below: 401000 is 0, 512000 is 1, 401100
  // is 2, 445660 is 3 and F001 is 4.
  ASSERT_EQ(Ligne(*g, 5, "401000", 0, 50), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "512000", 50, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "401100", 0, 20), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "445660", 20, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "F001", 0, 0.5), eeOk);
  struct TCas {
    const char* Racine;
    int32_t Position;
    int32_t Attendu;
  };
  for (const TCas& c : std::vector<TCas>{{"401", 0, 0}, {"401", 1, 0}, {"401", 2, 2}, {"401", 3, -1}, {"512", 0, 1},
                                         {"4011000", 0, -1}, {"9", 0, -1}, {"", 4, 3}}) {
    SCOPED_TRACE(Format("%s %d", c.Racine, c.Position));
    EXPECT_EQ(g->NumLigneRacineCpt(c.Racine, c.Position), c.Attendu);
  }
  EXPECT_EQ(g->NumLigneTVA(), 3);
  // The lines on 401000 and 401100 come earlier but do not count as third-party lines; only F001
  // does.
  EXPECT_EQ(g->NumLigneTiers(), 4);
  EXPECT_TRUE(g->IndiceLigneExiste(4));
  EXPECT_FALSE(g->IndiceLigneExiste(5));
  EXPECT_FALSE(g->IndiceLigneExiste(-1));
  for (const auto& [index, attendu] : std::vector<std::pair<int32_t, double>>{{0, 50}, {1, 50}, {4, 0.5}, {-1, 0}, {5, 0}})
    EXPECT_EQ(g->MontantLigne(index), Euros(attendu)) << index;
  // The pivot balance of the local table's current row: the last line stored.
  EXPECT_EQ(g->ObtenirSoldePivot(), Euros(-0.5));
  ASSERT_EQ(g->ModifierLibelleLigne(1, "x"), eeOk);
  EXPECT_EQ(g->ObtenirSoldePivot(), Euros(50));
}

TEST_F(TModificationsLocales, NettoyageDesTextesDUneLigne) {
  TLigneEcriture l;
  l.LE_LIB = "Lib\t\"cité\"\t";
  l.LE_PIECE = "P\"1\t";
  l.LE_FACTURE = "\tF\"A";
  l.CPT_CODE = "607\"000";
  // A static call that returns a cleaned copy and needs no open entry. Tabs are dropped and double
  // quotes become blanks: in the label the closing quote leaves the final blank, while the tab
  // after it disappears.
  const TLigneEcriture propre = TGenererEcritureLocale::ControlerChaineEnregEcr(l);
  EXPECT_EQ(propre.LE_LIB, "Lib cité ");
  EXPECT_EQ(propre.LE_PIECE, "P 1");
  EXPECT_EQ(propre.LE_FACTURE, "F A");
  // The account code is not cleaned: its quote comes back as it was.
  EXPECT_EQ(propre.CPT_CODE, "607\"000");
}

// ---- Side records ----------------------------------------------------------------------------------------------

TEST_F(TModificationsLocales, EnregistrementsAnnexesDansLesLignesLocalesEtFileWeb) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0), eeOk);
  const int32_t ecr = g->GetEcriture().ECR_CODE;
  const int32_t le = g->LLignes(0).LE_CODE;
  // Holds an apostrophe, a backslash, a double quote and a semicolon, the characters most likely
  // to be altered between the local row and the statement.
  const std::string valeur = "a'b\\c\"d;e";
  // The same text as a literal of the web statement: enclosed in double quotes, with the inner
  // double quote doubled and the other characters unchanged.
  const std::string rendu = "\"a'b\\c\"\"d;e\"";

  // The last argument asks for a web statement. It is true for this call and for the document link
  // of the line below, so each queue ends up with one statement; the notes have no such argument.
  g->AjouterUrlEcriture(valeur, ecr, true);
  g->AjouterGEDEcriture("GED-E", ecr, false);
  g->AjouterNoteEcriture("Note E", ecr);
  g->AjouterUrlLigneEcriture("URL-L", le, false);
  g->AjouterGEDLigneEcriture(valeur, le, true);
  g->AjouterNoteLigneEcriture("Note L", le);
  TMemTable& entete = g->KbmMemTableEcritureLocal();
  ASSERT_TRUE(entete.FindKey({Variant(ecr)}));
  EXPECT_EQ(entete.FieldByName("ECR_URL").AsString(), valeur);
  EXPECT_EQ(entete.FieldByName("ECR_GED").AsString(), "GED-E");
  EXPECT_EQ(entete.FieldByName("ECR_NOTE").AsString(), "Note E");
  TMemTable& lignes = g->KbmMemTableLigneEcritureLocal();
  ASSERT_TRUE(lignes.FindKey({Variant(le)}));
  EXPECT_EQ(lignes.FieldByName("LE_URL").AsString(), "URL-L");
  EXPECT_EQ(lignes.FieldByName("LE_GED").AsString(), valeur);
  EXPECT_EQ(lignes.FieldByName("LE_NOTE").AsString(), "Note L");

  // Only the records asked for reach the web queues, under the markers of their codes.
  ASSERT_EQ(g->ListeEcritureIVolteASynchro.size(), 1u);
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[0].ECR_CODE, ecr);
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[0].Requete,
            "UPDATE ECRITURE SET ECR_URL = " + rendu + " WHERE (ECR_CODE_MDB = " + MarqueurEcrCode(ecr) + ")");
  ASSERT_EQ(g->ListeLigneEcritureIVolteASynchro.size(), 1u);
  // The item of a line carries the code of its entry, while the line itself is named only by the
  // marker inside the statement.
  EXPECT_EQ(g->ListeLigneEcritureIVolteASynchro[0].ECR_CODE, ecr);
  EXPECT_EQ(g->ListeLigneEcritureIVolteASynchro[0].Requete,
            "UPDATE LIGNE_ECRITURE SET LE_GED = " + rendu + " WHERE (LE_CODE_MDB = " + MarqueurLeCode(le) + ")");

  // Codes without a local row: no row changes, the web statement is queued all the same.
  g->ListeEcritureIVolteASynchro.clear();
  g->ListeLigneEcritureIVolteASynchro.clear();
  g->AjouterUrlEcriture("X", 4242, true);
  g->AjouterGEDLigneEcriture("Y", 4343, true);
  g->AjouterNoteLigneEcriture("Z", 4343);
  // This call has no local header to write to and queues nothing either: the entry queue below
  // still holds only the statement of the link "X".
  g->AjouterInfosEcriture(4242, 1, 2024, 3, 1, 2024, 3, 2, 2024, 3, 3, "V", "S", "O");
  EXPECT_EQ(entete.RecordCount(), 1);
  // The one header must be untouched, which shows that an unknown code does not fall back on the
  // current row.
  ASSERT_TRUE(entete.FindKey({Variant(ecr)}));
  EXPECT_EQ(entete.FieldByName("ECR_URL").AsString(), valeur);
  EXPECT_TRUE(entete.FieldByName("ECR_COL_VAL").AsString().empty());
  ASSERT_EQ(g->ListeEcritureIVolteASynchro.size(), 1u);
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[0].ECR_CODE, 4242);
  ASSERT_EQ(g->ListeLigneEcritureIVolteASynchro.size(), 1u);
  EXPECT_EQ(g->ListeLigneEcritureIVolteASynchro[0].ECR_CODE, ecr);
  EXPECT_NE(g->ListeLigneEcritureIVolteASynchro[0].Requete.find(MarqueurLeCode(4343)), std::string::npos);
}

TEST_F(TModificationsLocales, InformationsDeLEcritureDansLEnteteLocale) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  const int32_t ecr = g->GetEcriture().ECR_CODE;
  // Each date is given as year, month and day, in the order validation, input, origin, and the
  // three names follow in the same order. The last date has day 0, so it is no date at all.
  g->AjouterInfosEcriture(ecr, 17, 2024, 3, 10, 2024, 3, 11, 2024, 4, 0, "VAL", "SAI", "ORG");
  TMemTable& entete = g->KbmMemTableEcritureLocal();
  ASSERT_TRUE(entete.FindKey({Variant(ecr)}));
  EXPECT_EQ(entete.FieldByName("ECR_COL_VAL").AsString(), "VAL");
  EXPECT_EQ(entete.FieldByName("ECR_COL_SAI").AsString(), "SAI");
  EXPECT_EQ(entete.FieldByName("ECR_COL_ORG").AsString(), "ORG");
  EXPECT_EQ(entete.FieldByName("ECR_NUM_FEC").AsInteger(), 17);
  EXPECT_EQ(entete.FieldByName("ECR_DATE_VAL").AsDateTime(), EncodeDate(2024, 3, 10));
  EXPECT_EQ(entete.FieldByName("ECR_DATE_SAI").AsDateTime(), EncodeDate(2024, 3, 11));
  // A date missing a part stays empty instead of failing the record.
  EXPECT_TRUE(entete.FieldByName("ECR_DATE_ORG").IsNull());
}

// ---- VAT on receipts -----------------------------------------------------------------------------------------------

TEST_F(TModificationsLocales, EncaissementBloquantSelonLesComptesEtLaRepartitionEnAttente) {
  std::vector<std::string> messages;
  // Collects the messages in a local list, so the test can check both the text and the fact that
  // an accepted change says nothing. The destructor removes the redirection.
  KelMessageDlg::DefinirRedirectionMessages(
      [&](const std::string& Message, TMsgDlgType) { messages.push_back(Message); });
  auto g = Locale();
  TRepartitionTVA repartition;
  repartition.LE_CODE = -7;
  // One split waits for line -7 and none for line -8. No entry is opened: the answer comes from
  // this list and the two account codes.
  g->ListeRepartTVAASynchro.push_back(repartition);
  struct TCas {
    const char* Source;
    const char* Destination;
    int32_t LeCode;
    bool Attendu;
  };
  // The change is blocked when the line has a waiting split and its account goes from a
  // third-party one to one that is not. C001, F001, 4191000 and 4091000 count as third-party here;
  // 411000, 401000, 512000 and 607000 do not. So C001 to 4191000 passes and 4191000 to 512000 is
  // blocked. Blanks around a code are ignored, and empty codes block nothing.
  for (const TCas& c : std::vector<TCas>{{" C001 ", "411000", -7, true},
                                         {"C001", "411000", -8, false},
                                         {"C001", "C002", -7, false},
                                         {"C001", "4191000", -7, false},
                                         {"4191000", "512000", -7, true},
                                         {"F001", "401000", -7, true},
                                         {"4091000", "F001", -7, false},
                                         {"4091000", "607000", -7, true},
                                         {"607000", "C001", -7, false},
                                         {"", "", -7, false}}) {
    SCOPED_TRACE(Format("%s -> %s", c.Source, c.Destination));
    messages.clear();
    EXPECT_EQ(g->TesterEncaissementBloquant(c.Source, c.Destination, c.LeCode), c.Attendu);
    EXPECT_EQ(messages, c.Attendu ? std::vector<std::string>{"Impossible de modifier sans supprimer la TVA sur "
                                                             "encaissement !"}
                                  : std::vector<std::string>{});
  }
}

// ---- Analytic marking ----------------------------------------------------------------------------------------------

TEST_F(TModificationsLocales, ComptesDesLignesAnalytiquesMarques) {
  // A stored line whose account is read from the dossier.
  const int32_t ecr = Ecriture("OD", 2024, 3);
  const int32_t stockee = TDossierListes::Ligne(ecr, "401100", 5);
  // Lignes maps a line code to its account. An empty account means that it has to be looked up in
  // the dossier from the line code, as for the stored line on 401100.
  struct TCas {
    const char* Quoi;
    std::map<int32_t, std::string> Lignes;
    std::vector<std::string> Analytiques;
    bool Ana12345;
  };
  // The parameter turns true in the case where 401100 is among the accounts; with 706000 alone, or
  // with no line, it stays false.
  const std::vector<TCas> cas = {
      {"comptes de gestion seuls", {{-5, "706000"}}, {"706000"}, false},
      {"compte lu dans le dossier", {{-5, "706000"}, {stockee, ""}}, {"401100", "706000"}, true},
      {"aucune ligne", {}, {}, false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // The cases share one dossier, so the marks left by the previous case are removed first; the
    // parameter is put back to false for the same reason.
    Sql("UPDATE COMPTE SET CPT_ANA = \"N\" WHERE CPT_CODE IN (\"706000\", \"401100\")");
    Rafraichir();
    Parametre([](TKELTable& p) { p.FieldByName("PAR_ANA12345").SetAsBoolean(false); });
    auto g = Locale();
    g->ListeCompteLigneAna = c.Lignes;
    g->MAJParametrageAnalytique();
    Rafraichir();
    std::vector<std::string> analytiques;
    // The accounts are read in this fixed order, so the expected lists follow it and not the order
    // of the map.
    for (const char* compte : {"401100", "706000"})
      if (Texte(Format("SELECT CPT_ANA AS V FROM COMPTE WHERE CPT_CODE = \"%s\"", compte)) == "O")
        analytiques.push_back(compte);
    EXPECT_EQ(analytiques, c.Analytiques);
    EXPECT_EQ(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ANA12345").AsBoolean(), c.Ana12345);
  }
}

// ---- Transfer -----------------------------------------------------------------------------------------------------

class TTransfertLocal : public TModificationsLocales {
protected:
  // A stored entry of journal HA in January 2024: lines on the 31st and the 10th, a document link.
  int32_t EcritureStockee() {
    const int32_t ecr = Ecriture("HA", 2024, 1);
    Sql(Format("UPDATE ECRITURE SET ECR_GED = \"DOC1\", ECR_REF = \"R1\" WHERE ECR_CODE = %d", ecr));
    // Day 31 exists in January but neither in February nor in April, the months the entry is moved
    // to; day 10 exists in all three.
    TDossierListes::Ligne(ecr, "607000", 31, "100", "0");
    TDossierListes::Ligne(ecr, "F001", 10, "0", "100");
    Rafraichir();
    return ecr;
  }
  // Inside this fixture the name hides the Lignes helper that takes an SQL text. Six fields are
  // joined so that one comparison covers the day, the texts and the document link.
  static std::vector<std::string> Lignes(const std::vector<TLigneEcriture>& L) {
    std::vector<std::string> texte;
    for (const TLigneEcriture& l : L)
      texte.push_back(Format("%s|%d|%s|%s|%s|%s", l.CPT_CODE, static_cast<int>(l.LE_JOUR), l.LE_PIECE, l.LE_FACTURE,
                             l.LE_LIB, l.LE_GED));
    return texte;
  }
};

TEST_F(TTransfertLocal, JoursRamenesAuMoisCiblePuisValidation) {
  const int32_t ecr = EcritureStockee();
  auto g = Locale();
  // Day 0 means that no day is imposed: a line keeps its own, brought back to the end of the
  // target month when it is too late.
  ASSERT_EQ(g->TrfEcriture(ecr, 2024, 2, "OD", 0), eeOk);
  EXPECT_EQ(g->Validations, 1);
  EXPECT_TRUE(g->ValiderMajAuto);
  // The transfer leaves the line checks switched off on the generator; whoever goes on using it
  // has to know this.
  EXPECT_FALSE(g->GetControles());
  // The entry keeps its code: it is moved, not copied.
  EXPECT_EQ(g->EnteteValidee.ECR_CODE, ecr);
  EXPECT_EQ(g->EnteteValidee.ECR_MOIS, 2);
  EXPECT_EQ(g->EnteteValidee.JNL_CODE, "OD");
  EXPECT_EQ(g->EnteteValidee.ECR_REF, "R1");
  // The 31st becomes the 29th of a leap February, the 10th stays; texts are untouched, the document link too
  // (the journals are not bank and purchases).
  EXPECT_EQ(Lignes(g->LignesValidees), (std::vector<std::string>{"607000|29||||", "F001|10||||"}));
}

TEST_F(TTransfertLocal, JourImposeTextesRemplacesEtLienDocumentVersLaBanque) {
  // The document link follows the types of the two journals. HA becomes type P and BQ type B, and
  // the move between them is the case where the entry's DOC1 is put on the lines; towards OD it is
  // not.
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\" WHERE JNL_CODE = \"HA\"");
  Journal("BQ", 3);
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"B\" WHERE JNL_CODE = \"BQ\"");
  const int32_t ecr = EcritureStockee();
  struct TCas {
    const char* Journal;
    std::vector<std::string> Attendues;
  };
  for (const TCas& c : std::vector<TCas>{{"BQ", {"607000|3|PX|FX|LX|DOC1", "F001|3|PX|FX|LX|DOC1"}},
                                         {"OD", {"607000|3|PX|FX|LX|", "F001|3|PX|FX|LX|"}}}) {
    SCOPED_TRACE(c.Journal);
    // Both cases use the same entry, so header and lines are put back to their starting state
    // before each of them.
    Sql(Format("UPDATE ECRITURE SET JNL_CODE = \"HA\", ECR_MOIS = 1 WHERE ECR_CODE = %d", ecr));
    Sql(Format("UPDATE LIGNE_ECRITURE SET LE_GED = \"\" WHERE ECR_CODE = %d", ecr));
    Rafraichir();
    auto g = Locale();
    // Day 3 replaces both 31 and 10. The three true flags go with the texts PX, FX and LX, which
    // take the place of the empty ones stored.
    ASSERT_EQ(g->TrfEcriture(ecr, 2024, 4, c.Journal, 3, true, true, true, false, "PX", "FX", "LX", ""), eeOk);
    EXPECT_EQ(Lignes(g->LignesValidees), c.Attendues);
    EXPECT_EQ(g->EnteteValidee.ECR_MOIS, 4);
  }
}

TEST_F(TTransfertLocal, RefusAvantLaDateDEditionDefinitiveOuHorsPeriode) {
  const int32_t ecr = EcritureStockee();
  // The date is the first of March, yet the whole month of March is refused along with February:
  // the comparison works on months, and April is the first one accepted.
  Parametre([](TKELTable& p) { p.FieldByName("PAR_ED_DEF").SetAsDateTime(EncodeDate(2024, 3, 1)); });
  Rafraichir();
  auto g = Locale();
  for (int32_t mois : {2, 3}) {
    SCOPED_TRACE(mois);
    EXPECT_EQ(MessageEGestion([&] { g->TrfEcriture(ecr, 2024, mois, "OD", 0); }),
              "La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  }
  EXPECT_EQ(MessageEGestion([&] { g->TrfEcriture(ecr, 2024, 13, "OD", 0); }), "Période de transfert invalide (13/2024) !");
  EXPECT_EQ(g->Validations, 0);
  // Nothing was loaded: the refusal came first.
  EXPECT_EQ(g->GetNbLignes(), -1);
  // The month after the date goes through.
  EXPECT_EQ(g->TrfEcriture(ecr, 2024, 4, "OD", 0), eeOk);
  // The same generator succeeds after three refusals, so a refused transfer leaves nothing behind
  // that would hinder the next.
  EXPECT_EQ(g->Validations, 1);
}

TEST_F(TTransfertLocal, TransfertValideEtSynchroniseDansLeDossier) {
  const int32_t ecr = EcritureStockee();
  {
    // Here the plain generator is used, so validation and synchronisation really run. The block
    // ends its life before the dossier is read by SQL.
    TGenererEcritureLocale g;
    ASSERT_EQ(g.TrfEcriture(ecr, 2024, 2, "OD", 0), eeOk);
    EXPECT_EQ(g.GetEcriture().ECR_MOIS, 2);
    g.Synchroniser(false, 0, false);
    // A stored entry already has its final code, so the code asked for and the one returned are
    // the same.
    EXPECT_EQ(g.ObtenirEcrCodeDistant(ecr), ecr);
  }
  EXPECT_EQ(Texte(Format("SELECT ECR_MOIS AS V FROM ECRITURE WHERE ECR_CODE = %d", ecr)), "2");
  EXPECT_EQ(Texte(Format("SELECT JNL_CODE AS V FROM ECRITURE WHERE ECR_CODE = %d", ecr)), "OD");
  // The 31st of January becomes the last day of February 2024; the 10th stays.
  EXPECT_EQ(Texte(Format("SELECT LE_JOUR AS V FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"607000\"",
                         ecr)),
            "29");
  EXPECT_EQ(Texte(Format("SELECT LE_JOUR AS V FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"",
                         ecr)),
            "10");
  // Still two rows: the stored lines were replaced or updated, not added a second time.
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", ecr)), 2);
}

// ---- Copy back into the web dossier ----------------------------------------------------------------------------------

class TCopieDansIVolta : public TModificationsLocales {
protected:
  // The hooks read the members at the time of each call, so a test may change the flags after
  // Brancher. Statements are only noted in Envoyees.
  void Brancher() {
    TCopieWebListes web;
    web.Connecte = [this] { return Connecte; };
    web.LireCodes = [this](const std::string& Requete) {
      if (Requete.find("FROM ECRITURE WHERE (ECR_CODE_MDB") != std::string::npos)
        return DejaPresente ? std::vector<int32_t>{55} : std::vector<int32_t>{};
      // The journal query is answered by a count, so a missing journal is a row holding 0, whereas
      // a missing entry is an empty list.
      if (Requete.find("FROM JOURNAL") != std::string::npos)
        return std::vector<int32_t>{JournalPresent ? 1 : 0};
      return std::vector<int32_t>{};
    };
    web.Executer = [this](const std::string& Requete) { Envoyees.push_back(Requete); };
    DefinirCopieWebListes(web);
  }
  // The default values describe a situation in which the copy is accepted; a refusal test changes
  // one of them.
  bool Connecte = true;
  bool DejaPresente = false;
  bool JournalPresent = true;
  std::vector<std::string> Envoyees;
};

TEST_F(TCopieDansIVolta, RefusDansLOrdreSansRienMettreEnFile) {
  const int32_t ecr = Ecriture("OD", 2024, 3);
  TDossierListes::Ligne(ecr, "607000", 5);
  Rafraichir();
  Brancher();
  const std::string connexion =
      "Copie d'écriture impossible. Pas de connexion au dossier i-Praxova ou Dossier publié avec une date arrêtée "
      "(mode photo) !";
  struct TCas {
    const char* Quoi;
    std::function<void()> Preparer;
    bool Charger;
    std::string Attendu;
  };
  // Each case breaks a single condition and leaves the others met, so the message shows which
  // check refused. The first two cases share one text.
  const std::vector<TCas> cas = {
      {"non connecté", [&] { Connecte = false; }, true, connexion},
      {"mode publication",
       [&] { Parametre([](TKELTable& p) { p.FieldByName("PAR_MODE_PUBLICATION_IVOLTE").SetAsInteger(1); }); }, true,
       connexion},
      {"rien de chargé", [] {}, false, "Copie d'écriture impossible. Ecriture non chargée !"},
      {"déjà présente", [&] { DejaPresente = true; }, true,
       "Copie d'écriture impossible. Ecriture déjà présente dans IVolta !"},
      {"journal absent", [&] { JournalPresent = false; }, true,
       "Copie d'écriture impossible. Journal IVolta introuvable !"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Connecte = true;
    DejaPresente = false;
    JournalPresent = true;
    Parametre([](TKELTable& p) { p.FieldByName("PAR_MODE_PUBLICATION_IVOLTE").SetAsInteger(0); });
    // The preparation comes before the load, because loading asks the web copy whether the entry
    // is already there; set later, DejaPresente would not be seen by the load.
    c.Preparer();
    auto g = Locale();
    if (c.Charger) g->ChargerEcriture(ecr, false);
    // Counted just before the attempt, so that the comparison shows whether the refused copy
    // created a task, whatever the dossier held already.
    const int32_t taches = CompterLignes("SELECT * FROM TACHE");
    EXPECT_EQ(MessageEGestion([&] { g->CopierDansIVolta(); }), c.Attendu);
    EXPECT_TRUE(g->ListeEcritureIVolteASynchro.empty());
    EXPECT_TRUE(g->ListeLigneEcritureIVolteASynchro.empty());
    EXPECT_TRUE(g->DictionnaireCompteIVolte.empty());
    EXPECT_EQ(CompterLignes("SELECT * FROM TACHE"), taches);
    EXPECT_TRUE(Envoyees.empty());
  }
  Parametre([](TKELTable& p) { p.FieldByName("PAR_MODE_PUBLICATION_IVOLTE").SetAsInteger(0); });
}

TEST_F(TCopieDansIVolta, EnteteLignesSansLettrageEtTacheDuClient) {
  const int32_t ecr = Ecriture("OD", 2024, 3);
  // One line will carry a lettering and the other none, so that the copy can be checked on both.
  const int32_t lettree = TDossierListes::Ligne(ecr, "C001", 5, "100", "0");
  const int32_t autre = TDossierListes::Ligne(ecr, "706000", 5, "0", "100");
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AB\" WHERE LE_CODE = %d", lettree));
  Rafraichir();
  Brancher();
  auto g = Locale();
  g->ChargerEcriture(ecr, false);
  // A copy taken before the call, to compare the held header with: the import date goes into the
  // statement only.
  const TEcriture avant = g->GetEcriture();
  g->CopierDansIVolta();

  // The header statement names the entry by its marker and carries the import date; the held header is kept.
  ASSERT_EQ(g->ListeEcritureIVolteASynchro.size(), 1u);
  const std::string& entete = g->ListeEcritureIVolteASynchro[0].Requete;
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[0].ECR_CODE, ecr);
  EXPECT_NE(entete.find("ECR_IVOLTA"), std::string::npos);
  EXPECT_NE(entete.find(MarqueurEcrCode(ecr)), std::string::npos);
  EXPECT_EQ(g->GetEcriture().ECR_IVOLTA, avant.ECR_IVOLTA);
  // The flag is raised as soon as the statements are queued, without waiting for a
  // synchronisation; the refusal of the second copy at the end depends on it.
  EXPECT_TRUE(g->GetEcrIVoltaExiste());
  // Each line names the entry by its marker too (the mapper learns the web code), the lettered one unlettered.
  ASSERT_EQ(g->ListeLigneEcritureIVolteASynchro.size(), 2u);
  for (const TLigneEcritureIVolte& l : g->ListeLigneEcritureIVolteASynchro) {
    EXPECT_NE(l.Requete.find(MarqueurEcrCode(ecr)), std::string::npos);
    // The search includes the quotes of the SQL literal, so that letters AB inside another word of
    // the statement cannot match.
    EXPECT_EQ(l.Requete.find("\"AB\""), std::string::npos);
  }
  // The queue follows the order of the held lines, which is why the lettered line is expected
  // first.
  EXPECT_NE(g->ListeLigneEcritureIVolteASynchro[0].Requete.find(MarqueurLeCode(lettree)), std::string::npos);
  EXPECT_NE(g->ListeLigneEcritureIVolteASynchro[1].Requete.find(MarqueurLeCode(autre)), std::string::npos);
  EXPECT_EQ(g->DictionnaireCompteIVolte.count("C001"), 1u);
  EXPECT_EQ(g->DictionnaireCompteIVolte.count("706000"), 1u);
  // The held line keeps its lettering.
  EXPECT_EQ(g->LLignes(0).LE_LET, "AB");

  // The task, in the dossier then in the web copy under the same code.
  const int32_t taCode = std::stoi(Texte("SELECT Max(TA_CODE) AS V FROM TACHE"));
  EXPECT_EQ(Texte(Format("SELECT TA_NOTE AS V FROM TACHE WHERE TA_CODE = %d", taCode)),
            "La suppression de cette écriture IVolta a été refusée par le cabinet. Veuillez vérifier le lettrage.");
  EXPECT_EQ(Texte(Format("SELECT ECR_CODE AS V FROM TACHE WHERE TA_CODE = %d", taCode)), std::to_string(ecr));
  EXPECT_EQ(Texte(Format("SELECT TA_CATEGORIE AS V FROM TACHE WHERE TA_CODE = %d", taCode)), "Client");
  // Unlike the header and the lines, the task goes straight to the web copy through Executer and
  // is not queued.
  ASSERT_EQ(Envoyees.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks how the
  // statement begins.
  EXPECT_EQ(Envoyees[0].rfind(Format("INSERT INTO TACHE (TA_CODE, ", taCode), 0), 0u);
  EXPECT_NE(Envoyees[0].find(Format("VALUES (%d, ", taCode)), std::string::npos);
  EXPECT_NE(Envoyees[0].find("\"Annulation de suppression.\""), std::string::npos);

  // A second copy of the same entry is refused: it is now in the web dossier.
  EXPECT_EQ(MessageEGestion([&] { g->CopierDansIVolta(); }),
            "Copie d'écriture impossible. Ecriture déjà présente dans IVolta !");
}

}  // namespace
}  // namespace kel
