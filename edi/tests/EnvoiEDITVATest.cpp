// The EDI-TVA window's rules around the generation: the checks in their order, each stopping before a file
// exists, the sender reference of the day, and the record of a sent return on a real dossier.
#include <gtest/gtest.h>

#include <filesystem>

#include "dossier/tests/DossierOuvertTest.h"
#include "edi/EnvoiEDITVA.h"
#include "foundation/Conversions.h"
#include "vat/returns/ModuleDeclaratifTVA.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Baseline input that passes the checks, so a test can spoil one field and know that its refusal
// comes from that field. The creation path is the system's temporary directory because the path
// check wants a directory that exists. Amounts, banks and flags keep the defaults of the
// structure.
TControleEDITVA Valeurs() {
  TControleEDITVA v;
  v.CodeRegime = "RM";
  v.RefFiscale = "TVA1";
  v.PartenaireLibelle = "RELAIS - SA";
  v.CheminCreation = fs::temp_directory_path().string();
  v.Siret = "12345678200010";
  v.RefEmet = "5074003";
  return v;
}

// Verdict of one run together with what the operator was told and asked, in the order it came out.
// Keeping the lists lets a test compare the order of messages, not just their presence.
struct TResultat {
  bool Ok;
  std::vector<std::string> Messages, Questions;
};

// Runs the checks with two recording callbacks in place of dialogs. The first stores a message;
// the second stores a question and gives back Reponse, so true plays an operator who agrees to
// continue and false one who declines.
TResultat Controler(const TControleEDITVA& v, bool Reponse = true) {
  TResultat r{};
  r.Ok = ControlerEDITVA(v, [&r](const std::string& m) { r.Messages.push_back(m); },
                         [&r, Reponse](const std::string& q) {
                           r.Questions.push_back(q);
                           return Reponse;
                         });
  return r;
}

// Each row breaks the accepted baseline and must yield a refusal with one message. The row that
// clears the recipient and also sets regime "XX" carries two faults, and its single message shows
// which check comes first.
TEST(ControlesEDITVA, DansLOrdreChacunArreteAvantLeFichier) {
  EXPECT_TRUE(Controler(Valeurs()).Ok);
  // A row pairs a change with the exact text expected. The comparison is to the character, so the
  // \r inside a message and the blank after the last "!" count. On limits: 1 000 000 000 is one
  // above the highest accepted amount, and a nine-digit number in Siret is refused while the
  // return is an ordinary one.
  const struct {
    std::function<void(TControleEDITVA&)> Changer;
    const char* Message;
  } cas[] = {
      {[](TControleEDITVA& v) { v.DossierAvecOGA = v.OGAActive = true; },
       "Un destinataire OGA a été indiqué dans votre fiche paramétrage du dossier.\rDans cet envoi vers la DGI, vous "
       "n'avez pourtant pas indiqué de destinataire OGA conformément à vos obligations."},
      // Without recipient the regime is not even looked at.
      {[](TControleEDITVA& v) { v.DGICochee = false; v.CodeRegime = "XX"; }, "Attention, Aucun destinataire n'a été sélectionné !"},
      {[](TControleEDITVA& v) { v.CodeRegime = "XX"; }, "Le régime de TVA est incorrect !"},
      {[](TControleEDITVA& v) { v.RefFiscale = " "; }, "Référence d'obligation fiscale non renseignée !"},
      {[](TControleEDITVA& v) { v.RefFiscale = "IS1"; }, "Référence d'obligation fiscale incorrecte !"},
      {[](TControleEDITVA& v) { v.PartenaireLibelle = "!!!!! NON RENSEIGNE !!!!!"; }, "Il faut sélectionner un partenaire EDI !"},
      {[](TControleEDITVA& v) { v.DateRedressement = "31/02/2025"; }, "La date du redressement est incorrecte !"},
      {[](TControleEDITVA& v) { v.CheminCreation = "/nulle/part"; }, "Le chemin de création du fichier n'existe pas !"},
      {[](TControleEDITVA& v) { v.Siret = "123456782"; }, "Le numéro de SIRET est incomplet !"},
      {[](TControleEDITVA& v) { v.Assujetti = 3; }, "Le numéro de SIREN est incomplet !"},
      {[](TControleEDITVA& v) { v.RefEmet = ""; }, "Le numéro de référence émetteur est obligatoire !"},
      {[](TControleEDITVA& v) { v.Montant1 = Currency::DepuisDouble(1000000000.0); v.Banque1 = 1; },
       "Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !\rLe(s) montant(s) du télérèglement "
       "doi(ven)t être compris entre 0 et 999 999 999."},
      {[](TControleEDITVA& v) { v.Montant3 = Currency::DepuisDouble(-1); }, "Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !\rLe(s) montant(s) du télérèglement doi(ven)t être compris entre 0 et 999 999 999."},
      {[](TControleEDITVA& v) { v.Montant1 = v.APayer = Currency::DepuisDouble(10); }, "Attention, vous n'avez pas sélectionné de banque pour le télérèglement !"},
      {[](TControleEDITVA& v) { v.Montant2 = Currency::DepuisDouble(10); }, "Attention, le premier montant ne peut être à zéro ! "},
  };
  for (const auto& c : cas) {
    // A fresh copy for each row, otherwise the faults of earlier rows would pile up and an earlier
    // check would answer first.
    TControleEDITVA v = Valeurs();
    c.Changer(v);
    const TResultat r = Controler(v);
    EXPECT_FALSE(r.Ok) << c.Message;
    // Comparing the whole list, not searching it, also fails when a later check still speaks after
    // the refusal.
    EXPECT_EQ(r.Messages, (std::vector<std::string>{c.Message}));
  }
  // A perimeter declaration or a member return is identified by its SIREN.
  TControleEDITVA perimetre = Valeurs();
  // The same nine digits were refused in the table above; only the perimeter flag makes them
  // acceptable here.
  perimetre.Perimetre = true;
  perimetre.Siret = "123456782";
  EXPECT_TRUE(Controler(perimetre).Ok);
  // The amounts are the operator's: an unattended run does not check them.
  TControleEDITVA auto_ = Valeurs();
  // A second amount of 10 with the first at zero is refused in the table; with Interactif off the
  // same input passes.
  auto_.Interactif = false;
  auto_.Montant2 = Currency::DepuisDouble(10);
  EXPECT_TRUE(Controler(auto_).Ok);
}

TEST(ControlesEDITVA, RetourAbsentEtTotalDifferentDuMontantDu) {
  TControleEDITVA v = Valeurs();
  // Two faults at once. Unlike the checks in the table above, this one makes the result false
  // without ending the run, so the amount message follows it in the list.
  v.NbRetours = 0;
  v.Montant2 = Currency::DepuisDouble(5);
  // The missing return is said, and the amounts are still checked.
  TResultat r = Controler(v);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Messages, (std::vector<std::string>{"Aucune génération ou saisie de TVA n'a été effectuée pour cette période !",
                                                  "Attention, le premier montant ne peut être à zéro ! "}));
  // Starting again from the baseline drops the missing return and the second amount. From here on
  // v is changed step by step: the bank and the amount due set now also serve the second question
  // below.
  v = Valeurs();
  v.Banque1 = 1;
  v.Montant1 = Currency::DepuisDouble(120);
  v.APayer = Currency::DepuisDouble(100.5);
  // 120 exceeds the 100.5 due, so the question uses the "supérieur" wording, and the declined
  // answer turns the result to false. Amounts are shown with a decimal comma and no padding zeros:
  // "120" and "100,5".
  r = Controler(v, false);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Questions, (std::vector<std::string>{"Attention ! Le montant de votre télérèglement (120 €) est supérieur du "
                                                   "montant à payer (100,5 €) !\rVoulez-vous continuer ?"}));
  v.Montant1 = Currency::DepuisDouble(80);
  // 80 is below the 100.5 due, which selects another wording. Agreeing lets the checks succeed, so
  // a difference in total is a matter for the operator and not a refusal.
  r = Controler(v, true);
  EXPECT_TRUE(r.Ok);
  EXPECT_NE(r.Questions.at(0).find(" €) ne correspond pas au montant à payer (100,5 €) !"), std::string::npos);
  // Nothing to pay and no bank: nothing to check.
  EXPECT_TRUE(Controler(Valeurs()).Questions.empty());
}

// The reference is the last digit of the year, the day of the year on three digits, then the day's
// rank on three. For 15 March 2025: 5, then 31 + 28 + 15 = 74 as 074, then 2 + 1 as 003. 31
// December 2024 gives 4 and 366, a leap year.
TEST(ControlesEDITVA, ReferenceEmetteurDuJour) {
  // The fraction is a time of day. The stored date has none, so the two must be compared by day
  // for the count of 2 to be continued; a count from the day before restarts at 001.
  const TDateTime jour = EncodeDate(2025, 3, 15) + 0.4;
  // Two direct generations that day already.
  EXPECT_EQ(ReferenceEmetteurEDITVA(jour, EncodeDate(2025, 3, 15), 2), "5074003");
  EXPECT_EQ(ReferenceEmetteurEDITVA(jour, EncodeDate(2025, 3, 14), 9), "5074001");
  EXPECT_EQ(ReferenceEmetteurEDITVA(EncodeDate(2024, 12, 31), 0, 0), "4366001");
}

// The attachment period of an instalment, for the first day of its declared month, by the dossier's
// exercises and settings.
TEST(ControlesEDITVA, PeriodeDeRattachementDeLAcompte) {
  // Takes day, month, year so the rows read like the expected texts; EncodeDate wants the reverse
  // order.
  const auto date = [](int j, int m, int a) { return EncodeDate(a, m, j); };
  // A zero date stands for no period and is shown as "-".
  const auto texte = [](TDateTime d) { return d == 0 ? std::string("-") : DateToStr(d); };
  // One dossier setting and the period expected for it. A zero DebutN1 and FinN1 mean that no
  // earlier exercise is given, and Nom labels the row in a failure.
  struct TCas {
    const char* Nom;
    TDateTime DebutN, FinN, DebutN1, FinN1;
    bool Cadre;
    char Imposition;
    TDateTime Mois;
    const char *Debut, *Fin;
  } cas[] = {
      {"calendar year when not on the exercise", date(1, 7, 2024), date(30, 6, 2025), 0, 0, false, 'S', date(1, 3, 2025),
       "01/01/2025", "31/12/2025"},
      {"the exercise holding the month", date(1, 7, 2024), date(30, 6, 2025), date(1, 4, 2023), date(30, 6, 2024), true, 'S',
       date(1, 3, 2025), "01/07/2024", "30/06/2025"},
      {"the month after it past the end: the next exercise", date(1, 7, 2024), date(30, 6, 2025), 0, 0, true, 'S',
       date(1, 6, 2025), "01/07/2025", "30/06/2026"},
      {"the month of a mid-month start takes its day", date(15, 3, 2025), date(31, 12, 2025), date(1, 1, 2024),
       date(14, 3, 2025), true, 'R', date(1, 3, 2025), "15/03/2025", "31/12/2025"},
      {"an earlier exercise", date(1, 1, 2025), date(31, 12, 2025), date(1, 1, 2024), date(31, 12, 2024), true, 'R',
       date(1, 6, 2024), "01/01/2024", "31/12/2024"},
      {"long exercise of a company: its first year", date(1, 7, 2024), date(31, 12, 2025), 0, 0, true, 'S',
       date(1, 10, 2024), "01/07/2024", "31/12/2024"},
      {"long exercise of a company: the next year", date(1, 7, 2024), date(31, 12, 2025), 0, 0, true, 'S',
       date(1, 3, 2025), "01/01/2025", "31/12/2025"},
      {"long exercise of a company ending mid-year", date(1, 7, 2024), date(30, 9, 2025), 0, 0, true, 'S',
       date(1, 3, 2025), "01/01/2025", "30/09/2025"},
      {"long exercise: windows back from its end, cut at its start", date(1, 7, 2024), date(31, 12, 2025), 0, 0, true, 'R',
       date(1, 8, 2024), "01/07/2024", "31/12/2024"},
      {"long exercise ending on 29 February", date(1, 1, 2026), date(29, 2, 2028), 0, 0, true, 'R', date(1, 1, 2027),
       "01/03/2026", "28/02/2027"},
      {"long exercise ending on 29 February: the cut window", date(1, 1, 2026), date(29, 2, 2028), 0, 0, true, 'R',
       date(1, 1, 2026), "01/01/2026", "28/02/2026"},
      {"no exercise holds the month", date(1, 1, 2025), date(31, 12, 2025), 0, 0, true, 'R', date(1, 6, 2020), "-", "-"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TExercicesRattachement e;
    e.Debut[0] = c.DebutN;
    e.Fin[0] = c.FinN;
    e.Debut[1] = c.DebutN1;
    e.Fin[1] = c.FinN1;
    // The next exercise is derived from the current one: it opens the day after the end and closes
    // twelve months after that end. An end of 30/06/2025 gives 01/07/2025 to 30/06/2026.
    e.DebutSuivant = c.FinN + 1;
    e.FinSuivant = IncMonth(c.FinN, 12);
    e.CadreSurExercice = c.Cadre;
    e.Regime = "ST";
    e.Imposition = c.Imposition;
    // Starting from -1 and not 0 means the row without a matching exercise passes only if the call
    // itself writes zeros.
    TDateTime debut = -1, fin = -1;
    // For 'R', a long exercise is cut into twelve-month windows from its end. With 01/01/2026 to
    // 29/02/2028 they open on 01/03/2027, 01/03/2026 and 01/03/2025, and the last is shortened to
    // start on 01/01/2026. For 'S' the cuts fall at calendar year ends instead.
    PeriodeRattachement(e, c.Mois, debut, fin);
    EXPECT_EQ(texte(debut) + " " + texte(fin), std::string(c.Debut) + " " + c.Fin);
  }
}

TEST(MailClientEDITVA, TexteIntegreOuModeleDuCabinet) {
  TMailClientEDITVA v;
  v.Periode = "03/2025";
  v.NomCabinet = "Cabinet Un";
  v.DateEchange = "15/04/2025";
  v.HeureEchange = "10:05";
  v.RaisonSociale = "SARL Deux";
  v.CodeDossier = "D1";
  v.Siren = "123456782";
  v.CodeQuib = "Q7";
  // The second account's box is unticked, the third's amount is nil: only the first is named.
  v.Comptes = {{"BANQUE A", "100,00", true}, {"BANQUE B", "50,00", false}, {"BANQUE C", "0,00", true}};
  std::string objet, texte;
  // Two empty templates select the built-in subject and body. objet and texte are reused by the
  // later calls, each of which must replace their content.
  ComposerMailClientEDITVA(v, "", "", objet, texte);
  EXPECT_EQ(objet, "Télé déclaration TVA 03/2025");
  EXPECT_EQ(texte, "Votre déclaration EDI-TVA du 03/2025 a été envoyée par Cabinet Un le 15/04/2025 à 10:05.\r\n"
                   "La déclaration est réglée :\r\n" + std::string(20, ' ') +
                       "* sur la banque \"BANQUE A\" pour la somme de 100,00 Euros.\r\n");
  // A template with only a subject is no template.
  ComposerMailClientEDITVA(v, "[PERIODE]", "", objet, texte);
  EXPECT_EQ(objet, "Télé déclaration TVA 03/2025");
  // With both templates filled, each occurrence of a marker is replaced, hence the period twice in
  // the subject.
  ComposerMailClientEDITVA(v, "[TYPE_DECLARATION] [PERIODE] [PERIODE]", "[RAISON_SOCIALE] ([SIREN], [CODE_DOS_QUIB]) : [BANQUE1] [MONTANT1]",
                           objet, texte);
  EXPECT_EQ(objet, "EDI-TVA 03/2025 03/2025");
  EXPECT_EQ(texte, "SARL Deux (123456782, Q7) : BANQUE A 100,00");
  // Without the dossier row, its identifiers stay as typed.
  v.DossierTrouve = false;
  ComposerMailClientEDITVA(v, "x", "[SIREN]", objet, texte);
  EXPECT_EQ(texte, "[SIREN]");
}

// Adds nothing to the base fixture but a suite name. The row counts and unfiltered selects below
// rely on each test finding these tables empty at its start.
class EnregistrementEDITVA : public TDossierOuvertTest {};

TEST_F(EnregistrementEDITVA, RetourMarqueEnvoyeEtLignesDuJournal) {
  // Two returns of one month that differ only by CT_ASSUJETTI. The generation below leaves its own
  // kind at the default, which must match the row holding 0.
  for (int assujetti : {0, 2})
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2025, 3, FALSE, "
               "FALSE, %d)",
               assujetti));
  TGenerationEDITVA g;
  g.AnneeGen = 2025;
  g.MoisGen = 3;
  g.RequeteValidationDGI.CAB_CODE = "1";
  g.RequeteValidationDGI.DOS_CODE = "D1";
  g.RequeteValidationDGI.GET_NUM = "INF1";
  g.RequeteValidationDGI.GET_TYPE_EDI = "T";
  // Copied once the common fields are filled, so the two log rows differ only by their recipient.
  g.RequeteValidationOGA = g.RequeteValidationDGI;
  g.RequeteValidationOGA.GET_IDENT_DEST = "OGA";
  const int32_t code = EnregistrerEnvoiEDITVA(g);
  EXPECT_GT(code, 0);
  // The member return of the same month is not the one sent.
  EXPECT_EQ(Lignes("SELECT CT_ASSUJETTI FROM CERFA_TVA WHERE CT_TRANSMIS = TRUE"), (std::vector<std::string>{"0"}));
  // The code handed back is that of the first row; the OGA row is inserted next and takes the
  // following number.
  EXPECT_EQ(Lignes("SELECT GET_CODE & \"|\" & GET_IDENT_DEST FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{std::to_string(code) + "|", std::to_string(code + 1) + "|OGA"}));
  EXPECT_EQ(LibelleBanque(999), "");
}

TEST_F(EnregistrementEDITVA, PaiementDansLeSuiviTVA) {
  for (const char* dossier : {"D1", "D2"})
    Sql(Format("INSERT INTO MODULE_DECLARATIF_TVA (CAB_CODE, DOS_CODE, MD_TVA_ANNEE, MD_TVA_MOIS, MD_TVA_ENVOYE) VALUES "
               "(\"1\", \"%s\", 2025, 3, \"7\")",
               dossier),
        "DB_C_COMPTA");
  // Joins the three columns a payment writes into one text, so a single comparison covers the
  // sending code, the banks and the amounts.
  auto suivi = [](const char* Dossier) {
    return Lignes(Format("SELECT MD_TVA_ENVOYE & \"|\" & MD_TVA_BANQUE & \"|\" & MD_TVA_MT_PRELEVEMENT FROM "
                         "MODULE_DECLARATIF_TVA WHERE DOS_CODE = \"%s\"",
                         Dossier),
                  "DB_C_COMPTA");
  };
  const Currency cent = Currency::DepuisEntier(100), cinquante = Currency::DepuisEntier(50);
  // One account: one pair, one amount; the other accounts without bank count for nothing.
  EXPECT_TRUE(MemoriserPaiementModuleTVA("1", "D1", 2025, 3, 41, {{12, "Banque Un", cent}, {0, "", Currency()}, {0, "", Currency()}}));
  EXPECT_EQ(suivi("D1"), (std::vector<std::string>{"41|12§Banque Un|100"}));
  EXPECT_TRUE(MemoriserPaiementModuleTVA("1", "D1", 2025, 3, 42,
                                         {{12, "Banque Un", cent}, {13, "Banque Deux", cinquante}, {0, "", Currency()}}));
  // Banks are code§label pairs separated by ";", and the amounts follow the same order in their
  // own column. The second call replaces what the first wrote, 41 included, and does not append to
  // it.
  EXPECT_EQ(suivi("D1"), (std::vector<std::string>{"42|12§Banque Un;13§Banque Deux|100;50"}));
  // Another dossier's row is left as it was; a month without row writes nothing.
  EXPECT_EQ(Lignes("SELECT MD_TVA_ENVOYE FROM MODULE_DECLARATIF_TVA WHERE (DOS_CODE = \"D2\") AND (MD_TVA_BANQUE IS NULL)",
                   "DB_C_COMPTA"),
            (std::vector<std::string>{"7"}));
  EXPECT_FALSE(MemoriserPaiementModuleTVA("1", "D1", 2025, 4, 43, {{12, "Banque Un", cent}}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODULE_DECLARATIF_TVA", "DB_C_COMPTA"), (std::vector<std::string>{"2"}));
}

// The row the instalment of an "ST" dossier records is the one the sending finds and completes.
TEST_F(EnregistrementEDITVA, PaiementSurLaLigneDeLAcompte) {
  // No row exists yet for June, so nothing can be completed; the same call succeeds once the
  // instalment has been recorded.
  EXPECT_FALSE(MemoriserPaiementModuleTVA("1", "D1", 2025, 6, 40, {{12, "Banque Un", Currency::DepuisEntier(100)}}));
  EnregistrerAcompteModuleDeclaratifTVA(2025, 6, {Currency::DepuisEntier(2400), Currency::DepuisEntier(400),
                                                  Currency::DepuisEntier(2000), "", true});
  EXPECT_TRUE(MemoriserPaiementModuleTVA("1", "D1", 2025, 6, 41, {{12, "Banque Un", Currency::DepuisEntier(2000)}}));
  // Read without a filter: a second row created by the payment would appear in the list and fail
  // the comparison.
  EXPECT_EQ(Lignes("SELECT MD_TVA_ENVOYE & \"|\" & MD_TVA_BANQUE & \"|\" & MD_TVA_MT_PRELEVEMENT FROM MODULE_DECLARATIF_TVA",
                   "DB_C_COMPTA"),
            std::vector<std::string>{"41|12§Banque Un|2000"});
}

TEST_F(EnregistrementEDITVA, DejaTelereglePrevientSansArreter) {
  TLigneJournalEDI l;
  l.CAB_CODE = "1";
  l.DOS_CODE = "D1";
  l.GET_NUM = "INF1";
  l.GET_TYPE_EDI = "T";
  l.GET_PREM_ENVOI = true;
  // The lookups below give the start of this name, "1 D1032025", and the kind "AC" that precedes
  // the extension. The "-1015" between them is not passed, so a sending at any hour of the day has
  // to be found.
  l.GET_FICHIER = "/envois/1 D1032025-1015AC.TVA";
  l.GET_MTT_TELEREGLER = Currency::DepuisEntier(250);
  InsererLigneJournalEDI(l);
  Currency montant;
  // The same month and kind: found; another month, kind or dossier: not.
  EXPECT_TRUE(EnvoiEDITVADejaTeleregle("1", "D1", "1 D1032025", "AC", montant));
  EXPECT_EQ(montant, Currency::DepuisEntier(250));
  EXPECT_FALSE(EnvoiEDITVADejaTeleregle("1", "D1", "1 D1042025", "AC", montant));
  EXPECT_FALSE(EnvoiEDITVADejaTeleregle("1", "D1", "1 D1032025", "GR", montant));
  EXPECT_FALSE(EnvoiEDITVADejaTeleregle("1", "D2", "1 D1032025", "AC", montant));
  // The warning does not stop the checks.
  TControleEDITVA v = Valeurs();
  v.DejaTeleregle = true;
  // Still the 250 of the lookup that succeeded: the message expected below holds only if the three
  // lookups that found nothing left montant alone.
  v.MontantTeleregle = montant;
  const TResultat r = Controler(v);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Messages, (std::vector<std::string>{"Attention, cette déclaration a déjà été téléréglée pour la somme de 250 € !"}));
}

}  // namespace
}  // namespace kel
