// The storage-free rules of the simple-entry model, on a model whose four tables are filled here and whose
// dossier answers are fixed: journal choice and lock, account lookups and creation from a name, the code
// folding, the debit side of a bank line, VAT codes offered and checked, the signs of a line, the date
// checks and the years, months and days offered.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/memtable/MemTable.h"
#include "entries/windows/ModeleSaisieSimple.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

struct TColonne {
  const char* Nom;
  TFieldType Type;
};

// Builds an open table from literal rows. Values are assigned by position, so each row must follow
// the column order and hold no more values than there are columns; a shorter row would leave its
// last fields unset. Text columns are 60 wide.
std::unique_ptr<TMemTable> Table(const std::vector<TColonne>& Colonnes, const std::vector<std::vector<Variant>>& Lignes) {
  auto t = std::make_unique<TMemTable>();
  for (const auto& c : Colonnes) t->FieldDefs().Add(c.Nom, c.Type, c.Type == ftString ? 60 : 0);
  t->Open();
  for (const auto& l : Lignes) {
    t->Append();
    for (size_t i = 0; i < l.size(); ++i) t->Fields()[static_cast<int>(i)]->SetValue(l[i]);
    t->Post();
  }
  return t;
}

const Variant Nul = Variant::Null();

// Replaces storage with literal tables and the dossier's answers with public fields that a test
// changes between calls. Each table method assigns its table first and then calls the base
// version, which therefore finds it in place.
class TModeleEssai : public TModeleSaisieSimple {
public:
  // The exercises run from 1 January 2024 to 31 December 2025. A 0 in Edition or BlocageEntreprise
  // means that no such date limits the entries.
  TDateTime Debut = EncodeDate(2024, 1, 1), FinNP1 = EncodeDate(2025, 12, 31), Edition = 0, BlocageEntreprise = 0;
  bool GestionTVA = true, VerifEntreprise = false, Restreint = false;
  std::map<std::string, std::string> Ajouts;  // accounts created
  bool RefuserAjout = false;
  // Null means that no entry mask is in use; the VAT test sets it to allow a code on a journal
  // without VAT.
  std::unique_ptr<TMemTable> Masque;

  void CreerTableJournal() override {
    // Each row serves a rule: AC has a last piece number to increment and a blank VAT setting, VE
    // is closed to restricted entry by its last column, and BQ has a blocking date. CA and BX are
    // treasury journals that the bank list must leave out, CA for its 530000 account and BX for
    // its lack of an automatic counterpart.
    FTableJournal = Table({{"jnl_code", ftString}, {"jnl_lib", ftString}, {"jnl_nature", ftInteger},
                           {"jnl_der_piece", ftString}, {"jnl_type", ftString}, {"jnl_contr_auto", ftString},
                           {"jnl_cf0", ftString}, {"jnl_date_bloq", ftDateTime}, {"jnl_gestion_tva", ftString},
                           {"JNL_IVOLTA", ftBoolean}},
                          {{"AC", "Achats", 1, "FA0099", "P", "N", "", Nul, "", true},
                           {"VE", "Ventes", 2, "", "P", "N", "", Nul, "N", false},
                           {"BQ", "Banque", 3, "", "B", "C", "512000", VarDate{EncodeDate(2024, 3, 15)}, "O", true},
                           {"CA", "Caisse", 3, "", "B", "G", "530000", Nul, "O", true},
                           {"BX", "Banque sans contrepartie", 3, "", "B", "N", "512100", Nul, "O", true}});
    TModeleSaisieSimple::CreerTableJournal();
  }
  void CreerTableComptesTiers() override {
    // XLIB has for label the code of another account, which shows whether label or code is
    // searched first. F001 is the one row with a due date plan, and FINTERDIT the one closed to
    // entry.
    std::vector<std::vector<Variant>> lignes = {
        {"F001", "F", "Fournisseur Un", "606100", "", false, "30FM10"},
        {"C001", "C", "Client Un", "706000", "", false, ""},
        {"411000", "G", "Clients divers", "", "", false, ""},
        {"4457100", "G", "TVA collectée", "", "", false, ""},
        {"765000", "G", "Escomptes obtenus", "", "", false, ""},
        {"706000", "G", "Ventes", "", "", false, ""},
        {"512000", "G", "Banque", "", "", false, ""},
        {"100000", "G", "Capital", "", "", false, ""},
        {"FINTERDIT", "F", "Fournisseur bloqué", "", "", true, ""},
        {"XLIB", "G", "512000", "", "", false, ""}};
    // Accounts added during a test come back each time the table is rebuilt, so CreerCompte can
    // find the one it has just made. The category is the first letter of the code, 'F' or 'C'.
    for (const auto& [code, lib] : Ajouts) lignes.push_back({code, code.substr(0, 1), lib, "", "", false, ""});
    FTableComptesTiers = Table({{"cpt_code", ftString}, {"cpt_categ", ftString}, {"cpt_lib", ftString},
                                {"cpt_compte_ref", ftString}, {"tva_code", ftString},
                                {"cpt_interdit_saisie", ftBoolean}, {"cpt_pec_code", ftString}},
                               lignes);
    TModeleSaisieSimple::CreerTableComptesTiers();
  }
  void CreerTableComptesHT() override {
    FTableComptesHT = Table({{"cpt_code", ftString}, {"cpt_lib", ftString}, {"tva_code", ftString},
                             {"cpt_interdit_saisie", ftBoolean}, {"cpt_intra_comm", ftBoolean}},
                            {{"606100", "Fournitures", "T20", false, false},
                             {"607000", "Achats intra", "T20", false, true},
                             {"601000", "Achats bloqués", "", true, false},
                             {"218000", "Matériel", "T20", false, false},
                             {"665000", "Escomptes accordés", "", false, false},
                             {"765000", "Escomptes obtenus", "", false, false},
                             {"467000", "Débiteurs divers", "", false, false},
                             {"4096000", "Avoirs à recevoir", "", false, false},
                             {"4196000", "Avoirs à établir", "", false, false},
                             {"706000", "Ventes", "T20", false, false}});
    TModeleSaisieSimple::CreerTableComptesHT();
  }
  void CreerTableTVA() override {
    // T10 has null dates and must be treated like T20, whose zero date and empty text mean no
    // limit. DED has no collected account. NON_AFFECTE has neither account and is still offered on
    // both kinds of journal.
    FTableTVA = Table({{"tva_code", ftString}, {"tva_lib", ftString}, {"tva_taux", ftFloat},
                       {"tva_date_validite", ftDateTime}, {"date_validite_chaine", ftString},
                       {"tva_cpt_deductible", ftString}, {"tva_cpt_collectee", ftString}},
                      {{"T20", "TVA 20", 20.0, VarDate{0}, "", "445660", "445710"},
                       {"T10", "TVA 10", 10.0, Nul, Nul, "445661", "445711"},
                       {"OLD", "Ancien taux", 19.6, VarDate{EncodeDate(2023, 12, 31)}, "20231231", "445662", "445712"},
                       {"FIN", "Valable fin janvier", 5.5, VarDate{EncodeDate(2024, 1, 31)}, "20240131", "445663", "445713"},
                       {"DED", "Déductible seule", 20.0, VarDate{0}, "", "445664", ""},
                       {"NON_AFFECTE", "Non affecté", 0.0, VarDate{0}, "", "", ""}});
    TModeleSaisieSimple::CreerTableTVA();
  }
  void AjouterCompte(const std::string& CptCode, const std::string& CptLib) override {
    // Throws before anything is recorded, so a refused creation leaves Ajouts unchanged, as the
    // final count of the creation test requires.
    if (RefuserAjout) throw Exception("base en lecture seule");
    Ajouts[CptCode] = CptLib;
  }
  TEcheancePlan RecupererEcheance(const std::string& Code) override {
    // For an entry of 15 January 2024 this plan gives 10 March: 30 days lead to 14 February, the
    // end of that month is the 29th, and the next 10th falls in March. Other codes get an empty
    // plan, for which no due date comes out.
    return Code == "30FM10" ? TEcheancePlan{30, 10, true} : TEcheancePlan{};
  }
  std::string RecupererLibelleMasqueSaisie(const std::string&) override { return {}; }
  std::unique_ptr<TMemTable> RecupererDerniereEcritureAV() override { return nullptr; }
  std::unique_ptr<TMemTable> RecupererMasqueSaisieAV() override {
    if (!Masque) return nullptr;
    // The caller owns what it receives, so it is given a copy, structure included. Masque stays
    // available for the next call.
    auto copie = std::make_unique<TMemTable>();
    copie->LoadFromDataSet(*Masque, mtcpoStructure);
    return copie;
  }
  std::string ValiderEcritureAV(TEcritureAchatVente&) override { return {}; }
  std::string RecupererListeEcrCodeTreso(const std::string&, int32_t, int32_t) override { return {}; }
  std::string RecupererEcritureTreso(const std::string&, int32_t, int32_t) override { return "-1~"; }
  std::string RecupererLignesEcritureTreso(int32_t) override { return "-1~"; }
  void ValiderEcritureTresorerie(TEcritureTresorerie&, std::string& Result) override { Result.clear(); }
  TDateTime DateDebutExerciceN() override { return Debut; }
  TDateTime DateFinExerciceNP1() override { return FinNP1; }
  TDateTime DateEditionDefinitive() override { return Edition; }
  TDateTime DateBlocageComptaEntreprise() override { return BlocageEntreprise; }
  bool ParametreGestionTVA() override { return GestionTVA; }
  bool ParametreGestionEcheance() override { return true; }
  TDateTime DateDerniereEcritureSurJournal() override { return Debut; }
  Currency RecupererSoldeJournal(const std::string&, int32_t, int32_t) override { return {}; }
  bool VerifDateComptaEntreprise() override { return VerifEntreprise; }
  bool SaisieRestreinteAccesEntreprise() override { return Restreint; }
};

class ModeleSaisieSimple : public ::testing::Test {
protected:
  // Loads the four tables before each test. m is declared further down but is already built when
  // this body runs, as members are constructed first.
  ModeleSaisieSimple() { m.RecupererDonnees(); }
  // Puts the exception's class in front of its text, so a test checks both the type and the
  // wording. The plain text returned when nothing is thrown lets accepted cases share a table with
  // refused ones.
  std::string Message(const std::function<void()>& F) {
    try {
      F();
    } catch (const Exception& e) {
      return e.ClassName() + ": " + e.Message();
    }
    return "aucune erreur";
  }
  TModeleEssai m;
};

TEST_F(ModeleSaisieSimple, ModeleEnCours) {
  // The factory is static and outlives a test, so it is cleared here to start from a known state
  // and again at the end so that no later test inherits it.
  TModeleSaisieSimple::DefinirModeleEnCours(nullptr);
  EXPECT_EQ(Message([] { TModeleSaisieSimple::ModeleEnCours(); }), "Exception: Modèle non renseigné");
  TModeleSaisieSimple::DefinirModeleEnCours([] { return std::make_unique<TModeleEssai>(); });
  // The model that comes out already has its five journals, so its data was loaded without a
  // separate call to RecupererDonnees.
  EXPECT_EQ(TModeleSaisieSimple::ModeleEnCours().TableJournal()->RecordCount(), 5);
  TModeleSaisieSimple::DefinirModeleEnCours(nullptr);
  EXPECT_FALSE(TModeleSaisieSimple::ModeleDefini());
}

TEST_F(ModeleSaisieSimple, JournauxEtJournalEnCours) {
  m.RecupererJournaux(NatureJnlAchat, "");
  EXPECT_EQ(m.TableJournal()->RecordCount(), 1);
  m.RecupererJournaux(NatureJnlBanque, "");
  EXPECT_EQ(m.TableJournal()->RecordCount(), 1);  // BQ: 512 and an automatic counterpart
  // The star in the added condition is a wildcard. Of the journals of nature 3, CA alone has a
  // code starting with C.
  m.RecupererJournaux(3, "jnl_code = 'C*'");
  EXPECT_EQ(m.TableJournal()->RecordCount(), 1);
  // The lists above leave their filter on the table; it is taken off before journals of other
  // natures are chosen.
  m.TableJournal()->SetFiltered(false);

  EXPECT_EQ(Message([&] { m.DefinirJournalEnCours(" "); }), "EJournalInvalide: Journal non renseigné !");
  ASSERT_TRUE(m.DefinirJournalEnCours("VE"));
  EXPECT_EQ(Message([&] { m.DefinirJournalEnCours("ZZ"); }), "EJournalInvalide: Journal invalide !");
  EXPECT_EQ(m.RecupererJournalEnCours(), "VE");  // back on its row
  m.Restreint = true;
  // Under restricted access the journal's JNL_IVOLTA column decides: false on VE, true on AC.
  // Choosing VE again is refused even though it is already the current journal.
  EXPECT_EQ(Message([&] { m.DefinirJournalEnCours("VE"); }), "EJournalInterditSaisie: Saisie interdite sur ce journal !");
  EXPECT_TRUE(m.DefinirJournalEnCours("AC"));
  m.Restreint = false;

  // 0099 goes to 0100: the carry keeps the width of the number and the letters in front of it.
  EXPECT_EQ(m.RecupererPieceSuivante(), "FA0100");
  m.DefinirDernierNumeroPiece("FA0100");
  EXPECT_EQ(m.RecupererDernierNumeroPiece(), "FA0100");
  EXPECT_EQ(m.RecupererNatureJournal(), 1);
  // A blank VAT setting follows the dossier as "D" does.
  EXPECT_TRUE(m.GestionTVASurJournal());
  m.GestionTVA = false;
  EXPECT_FALSE(m.GestionTVASurJournal());
  m.DefinirJournalEnCours("BQ");
  // The dossier's VAT setting is still off, so BQ's own "O" prevails over it.
  EXPECT_TRUE(m.GestionTVASurJournal());
  EXPECT_EQ(m.RecupererDateBlocageJournal(), EncodeDate(2024, 3, 15));
  m.DefinirJournalEnCours("VE");
  EXPECT_FALSE(m.GestionTVASurJournal());
}

TEST_F(ModeleSaisieSimple, ChercherCompte) {
  TMemTable& t = *m.TableComptesTiers();
  ASSERT_TRUE(m.ChercherCompte(t, "Client Un"));
  EXPECT_EQ(m.RecupererCodeCompteTiers(), "C001");
  EXPECT_EQ(m.RecupererCompteRef(), "706000");
  // After a failed search the table is back on C001, so the current account is not lost; the next
  // line checks it.
  EXPECT_EQ(Message([&] { m.ChercherCompte(t, "Inconnu"); }), "ECompteInvalide: Compte \"Inconnu\" non trouvé !");
  EXPECT_EQ(m.RecupererCodeCompteTiers(), "C001");
  EXPECT_EQ(Message([&] { m.ChercherCompte(t, ""); }), "ECompteInvalide: Compte non renseigné !");
  // The label wins over a code of the same text.
  ASSERT_TRUE(m.ChercherCompte(t, "512000"));
  // "512000" is both XLIB's label and the code of the bank account. XLIB is the answer, and the
  // bank account is then reached by its label "Banque".
  EXPECT_EQ(m.RecupererCodeCompteTiers(), "XLIB");
  ASSERT_TRUE(m.ChercherCompte(t, "Banque"));
  EXPECT_EQ(m.RecupererCodeCompteTiers(), "512000");

  // A blocked account is reported by an exception, not by a true result. Callers that test only
  // the returned value would miss the message.
  EXPECT_EQ(Message([&] { m.EstCompteInterditSaisie(t, "FINTERDIT"); }),
            "ECompteInterditSaisie: Le compte \"FINTERDIT\" n'est pas autorisé en saisie !");
  EXPECT_FALSE(m.EstCompteInterditSaisie(t, "C001"));
  EXPECT_TRUE(m.EstCompteIntraComm(*m.TableComptesHT(), "607000"));
  EXPECT_FALSE(m.EstCompteIntraComm(*m.TableComptesHT(), "606100"));
}

TEST_F(ModeleSaisieSimple, EstCompteAuDebit) {
  // The supplier and the 765 account go to the debit side. The customer, the 706, the 4457, the
  // 411, the 512 and the 100 do not. An unknown code throws instead of defaulting to false.
  const std::pair<const char*, bool> cas[] = {{"F001", true},    {"4457100", false}, {"411000", false},
                                              {"765000", true},  {"706000", false},  {"C001", false},
                                              {"512000", false}, {"100000", false}};
  for (const auto& [code, attendu] : cas) EXPECT_EQ(m.EstCompteAuDebit(code), attendu) << code;
  EXPECT_THROW(m.EstCompteAuDebit("999"), ECompteInvalide);
}

TEST_F(ModeleSaisieSimple, GenererCptCodeEtCreerCompte) {
  m.DefinirJournalEnCours("AC");
  // The journal gives the first letter, F for purchases and C for sales. The trimmed name is put
  // in capitals without accents, blanks and punctuation become underscores, and the whole is cut
  // at 13 characters: CAFE_DE_L_OCEAN keeps its first 12 after the F.
  EXPECT_EQ(m.GenererCptCode("  Café de l'Océan  "), "FCAFE_DE_L_OC");
  // Each special character folds to a single one: Æ to A, ø to the digit 0, $ to S, ß to B, × to X
  // and ÿ to Y.
  EXPECT_EQ(m.GenererCptCode("Ærø $ß×ÿ"), "FAR0_SBXY");
  // A blank name gives an empty code, not the journal's letter alone.
  EXPECT_EQ(m.GenererCptCode(" "), "");
  m.DefinirJournalEnCours("VE");
  EXPECT_EQ(m.GenererCptCode("Dupont & Fils"), "CDUPONT___FIL");
  EXPECT_THROW(m.GenererCptCode("Zoë €uro"), ERangeError);  // "€" is above 255
  m.DefinirJournalEnCours("BQ");
  // A bank journal offers no first letter, so no code can be made. The message quotes the name
  // already in capitals.
  EXPECT_EQ(Message([&] { m.GenererCptCode("abc"); }),
            "EJournalInvalide: Génération du compte \"ABC\" sur journal invalide !");

  m.DefinirJournalEnCours("AC");
  ASSERT_TRUE(m.CreerCompte("Café de l'Océan"));
  EXPECT_EQ(m.Ajouts.at("FCAFE_DE_L_OC"), "Café de l'Océan");
  // Creation also leaves the accounts table on the new row, so the caller can read the code
  // straight away.
  EXPECT_EQ(m.RecupererCodeCompteTiers(), "FCAFE_DE_L_OC");
  // The generated code exists already: not taken for the name.
  EXPECT_FALSE(m.CreerCompte("Café de l'Océan"));
  // Nothing made for a name that cannot be folded, nor when the store refuses.
  EXPECT_THROW(m.CreerCompte("Zoë €uro"), ERangeError);
  m.RefuserAjout = true;
  // The exception raised by AjouterCompte does not reach the caller: the refusal of the store
  // comes back as false, unlike the folding error above, which is thrown.
  EXPECT_FALSE(m.CreerCompte("Nouveau"));
  EXPECT_EQ(m.Ajouts.size(), 1u);
}

TEST_F(ModeleSaisieSimple, ComptesProposes) {
  // Walks the table under its current filter and index, so the text shows both what is offered and
  // in which order. It leaves the table at its end.
  auto codes = [](TMemTable& t) {
    std::string s;
    for (t.First(); !t.Eof(); t.Next()) s += t.FieldByName("cpt_code").AsString() + " ";
    return s;
  };
  m.DefinirJournalEnCours("AC");
  auto e = std::make_unique<TEcritureAchatVente>();
  m.DefinirEcriture(std::move(e));
  m.RecupererComptesHT();
  // Codes sort as text, which puts 4096000 before 467000. The blocked 601000 is left out, as are
  // the accounts meant for sales: 4196000, 665000 and 706000.
  EXPECT_EQ(codes(*m.TableComptesHT()), "218000 4096000 467000 606100 607000 765000 ");
  m.EcritureAV()->EstFacture = false;
  // When the entry is no longer an invoice, 218000 leaves the list and the rest stays the same.
  m.RecupererComptesHT();
  EXPECT_EQ(codes(*m.TableComptesHT()), "4096000 467000 606100 607000 765000 ");
  m.DefinirJournalEnCours("VE");
  m.RecupererComptesHT();
  EXPECT_EQ(codes(*m.TableComptesHT()), "4196000 467000 665000 706000 ");

  TMemTable& t = *m.TableComptesTiers();
  m.RecupererComptes(t, fcFournisseurs);
  // FINTERDIT is listed although it is closed to entry: the block is applied by
  // EstCompteInterditSaisie, not by this list.
  EXPECT_EQ(codes(t), "F001 FINTERDIT ");
  m.RecupererComptes(t, fcTresorerie);  // by category then label
  // In labels a capital sorts before a small letter, so "Fournisseur Un" precedes "Fournisseur
  // bloqué". The 512000, XLIB and 100000 accounts are not offered.
  EXPECT_EQ(codes(t), "C001 F001 FINTERDIT 411000 765000 4457100 706000 ");
  t.SetFiltered(false);
}

TEST_F(ModeleSaisieSimple, TVA) {
  m.DefinirJournalEnCours("AC");
  auto codes = [&] {
    std::string s;
    TMemTable& t = *m.TableTVA();
    for (t.First(); !t.Eof(); t.Next()) s += t.FieldByName("tva_code").AsString() + " ";
    return s;
  };
  m.RecupererTVA(EncodeDate(2024, 1, 31));
  // FIN expires on 31 January and is still offered that day; the list for 1 February no longer has
  // it. OLD ended in 2023 and appears in neither.
  EXPECT_EQ(codes(), "DED FIN NON_AFFECTE T10 T20 ");
  m.RecupererTVA(EncodeDate(2024, 2, 1));
  EXPECT_EQ(codes(), "DED NON_AFFECTE T10 T20 ");
  m.DefinirJournalEnCours("VE");
  m.RecupererTVA(EncodeDate(2024, 2, 1));
  EXPECT_EQ(codes(), "NON_AFFECTE T10 T20 ");  // collected account missing: not for a sale
  // The filter for sales hides DED and the expired codes, so it is lifted before the direct
  // lookups.
  m.TableTVA()->SetFiltered(false);

  EXPECT_TRUE(m.ChercherTVA("T20"));
  // An empty code is a plain false, since a line may go without VAT, whereas an unknown one
  // throws. The message shows the code without its blanks.
  EXPECT_FALSE(m.ChercherTVA(""));
  EXPECT_EQ(Message([&] { m.ChercherTVA(" T99 "); }), "ETVAInvalide: Le code TVA \"T99\" est invalide !");
  EXPECT_EQ(m.TableTVA()->FieldByName("tva_code").AsString(), "T20");  // back on its row
  EXPECT_EQ(m.RecupererTauxTVA("T10"), Mt(10));
  EXPECT_EQ(m.RecupererTauxTVA(""), Mt(0));
}

TEST_F(ModeleSaisieSimple, LignesAchatVente) {
  m.DefinirJournalEnCours("AC");
  TLigneEcritureAchatVente l;
  m.DefinirMontantHT(&l, Mt(100.004));
  // Amounts are rounded to cents on assignment: 100.004 is held as 100.
  EXPECT_EQ(l.MontantHT, Mt(100));
  m.DefinirCptCode(&l, "765000");  // a 765 line holds its amounts negative
  EXPECT_EQ(l.MontantHT, Mt(-100));
  EXPECT_EQ(l.LibLigne, "Escomptes obtenus");
  m.DefinirCodeTVA(&l, "T20");
  EXPECT_EQ(l.CodeTVA, "");  // no VAT on an escompte account

  TLigneEcritureAchatVente a;
  m.DefinirCptCode(&a, "606100");
  m.DefinirMontantHT(&a, Mt(-50));
  // The sign follows the account, not the input: -50 becomes 50 on 606100, just as 100 became -100
  // on 765000.
  EXPECT_EQ(a.MontantHT, Mt(50));
  m.DefinirMontantTVA(&a, Mt(10));
  // A VAT amount without a code stays at 0, so the code must be set before the amount, as the next
  // lines do.
  EXPECT_EQ(a.MontantTVA, Mt(0));  // no code yet
  m.DefinirCodeTVA(&a, "T20");
  m.DefinirMontantTVA(&a, Mt(10));
  EXPECT_EQ(a.CodeTVA, "T20");
  EXPECT_EQ(a.MontantTVA, Mt(10));
  EXPECT_THROW(m.DefinirCodeTVA(&a, "T99"), ETVAInvalide);
  // The refused code leaves the line as it was, still on T20.
  EXPECT_EQ(a.CodeTVA, "T20");
  // VAT not managed on the journal nor by a mask: the code is not taken.
  m.GestionTVA = false;
  TLigneEcritureAchatVente b;
  m.DefinirCptCode(&b, "606100");
  m.DefinirCodeTVA(&b, "T20");
  EXPECT_EQ(b.CodeTVA, "");
  // With VAT off in the dossier, a mask holding a VAT code for this account is enough for one to
  // be accepted. The line takes the T20 it was given, not the mask's T10.
  m.Masque = Table({{"cpt_code", ftString}, {"tva_code", ftString}}, {{"606100", "T10"}});
  m.DefinirCodeTVA(&b, "T20");
  EXPECT_EQ(b.CodeTVA, "T20");
  // A no-VAT account empties the code and amount.
  m.DefinirCptCode(&b, "467000");
  EXPECT_EQ(b.CodeTVA, "");

  EXPECT_THROW(m.DefinirCptCode(&b, "999"), ECompteInvalide);
  // A null line is ignored before the account is looked up, since the unknown "999" raises nothing
  // here.
  m.DefinirCptCode(nullptr, "999");
  // A line is valid without a VAT code, but a code that is given must exist, and the account must
  // exist in either case.
  EXPECT_TRUE(m.ValiderLigneAV("606100", ""));
  EXPECT_THROW(m.ValiderLigneAV("606100", "X"), ETVAInvalide);
  EXPECT_THROW(m.ValiderLigneAV("X", ""), ECompteInvalide);
}

TEST_F(ModeleSaisieSimple, LigneTresorerieEtEcheance) {
  // Negative amounts are accepted on a treasury line; zero is what gets refused.
  EXPECT_TRUE(m.ValiderLigneTreso("F001", Mt(-50)));
  EXPECT_EQ(Message([&] { m.ValiderLigneTreso("F001", Mt(0)); }),
            "EMontantTresoInvalide: Impossible de valider une ligne ayant un montant à zéro !");
  EXPECT_THROW(m.ValiderLigneTreso("X", Mt(1)), ECompteInvalide);
  // F001's plan: 30 days, end of month, the 10th.
  EXPECT_EQ(DateToStr(m.RecupererDateEcheance("F001", EncodeDate(2024, 1, 15))), "10/03/2024");
  // No plan and an unknown account both give the zero date, without an exception.
  EXPECT_EQ(m.RecupererDateEcheance("C001", EncodeDate(2024, 1, 15)), 0);
  EXPECT_EQ(m.RecupererDateEcheance("Inconnu", EncodeDate(2024, 1, 15)), 0);
}

TEST_F(ModeleSaisieSimple, ControleDesDates) {
  m.DefinirJournalEnCours("BQ");  // blocked up to 15/03/2024
  m.Edition = EncodeDate(2024, 2, 29);
  m.BlocageEntreprise = EncodeDate(2024, 4, 30);
  // The limits include their own day: 29 February and 15 March are refused, 16 March passes, and
  // the last day of the exercise is still accepted. 31 December 2023 is before every limit and the
  // start of the exercise is the one reported.
  const std::pair<TDateTime, const char*> cas[] = {
      {EncodeDate(2023, 12, 31), "EDateInvalide: Date inférieure à la date de début d'exercice (01/01/2024) !"},
      {EncodeDate(2024, 2, 29), "EDateInvalide: Date inférieure à la date de l'édition définitive (02/2024) !"},
      {EncodeDate(2024, 3, 15), "EDateInvalide: Date inférieure à la date de blocage du journal (03/2024) !"},
      {EncodeDate(2026, 1, 1), "EDateInvalide: Date supérieure à la date de fin d'exercice (31/12/2025) !"},
      {EncodeDate(2024, 3, 16), "aucune erreur"},
      {EncodeDate(2025, 12, 31), "aucune erreur"}};
  for (const auto& [date, attendu] : cas) EXPECT_EQ(Message([&] { m.EstDateEcritureValide(date); }), attendu);
  // The firm's blocking date was set to 30 April from the start, yet 16 March passed above: it
  // counts only once this check is switched on. It too includes its own day, so 1 May is the first
  // date accepted.
  m.VerifEntreprise = true;
  EXPECT_EQ(Message([&] { m.EstDateEcritureValide(EncodeDate(2024, 4, 30)); }),
            "EDateInvalide: Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures "
            "au 30/04/2024");
  EXPECT_TRUE(m.EstDateEcritureValide(EncodeDate(2024, 5, 1)));
}

TEST_F(ModeleSaisieSimple, AnneesMoisEtJours) {
  m.DefinirJournalEnCours("AC");
  EXPECT_EQ(m.RecupererListeAnneesActivite(), (TStringList{"2024", "2025"}));
  m.Edition = EncodeDate(2025, 3, 31);
  EXPECT_EQ(m.RecupererListeAnneesActivite(), (TStringList{"2025"}));
  // The month of the closing date stays in the list, so a closing on 31 March leaves March to
  // December, ten months. The year 2024 has gone from the years offered.
  EXPECT_EQ(m.RecupererListeMoisActivite(2025).front(), "Mars");
  EXPECT_EQ(m.RecupererListeMoisActivite(2025).size(), 10u);
  m.Edition = 0;
  m.FinNP1 = EncodeDate(2025, 6, 30);
  // The end of the last exercise cuts the list at June for 2025; 2024, which lies wholly inside
  // the two exercises, keeps its twelve months.
  EXPECT_EQ(m.RecupererListeMoisActivite(2025), (TStringList{"Janvier", "Février", "Mars", "Avril", "Mai", "Juin"}));
  EXPECT_EQ(m.RecupererListeMoisActivite(2024).size(), 12u);
  m.DefinirJournalEnCours("BQ");
  const TStringList mars = m.RecupererListeJoursActivite(2024, 3);
  // BQ is blocked up to 15 March, so the days offered for that month start at the 15th and run to
  // its end.
  EXPECT_EQ(mars.front(), "15");
  EXPECT_EQ(mars.back(), "31");
  // February 2024 is listed whole, with the 29 days of a leap year.
  EXPECT_EQ(m.RecupererListeJoursActivite(2024, 2).size(), 29u);
  EXPECT_EQ(m.RecupererListeJoursActivite(2025, 6).back(), "30");
}

}  // namespace
}  // namespace kel
