// The statement desk's rules on a real dossier (Jet files): the list's filters, order and bank labels, the
// commands' states, the ticked statements' flags, holds, the automatic posting decision and its pass, the
// merges (batches renumbered, "$" marks, dates and balances, month groups and their 1024-character cut), the
// duplicate-line control, deletion under holds and requests, the assignment and the daily control.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "accounting/bank/BureauReleves.h"
#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/U_KELQonto.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "dossier/SecuriteDossier.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

// The cases name only the fields they set.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wmissing-designated-field-initializers"
#endif

namespace kel {
namespace {

// One KEL_BANQUE row as a test wants it, written by Releve. The defaults give a valid March 2024
// statement of dossier D1, so two rows that name only their Code share account, journal and period
// and differ in nothing a merge compares. The cases use designated initializers, which must follow
// the declaration order: a field added or moved here has to respect the order in which the cases
// already name theirs.
struct TReleveTest {
  int Code;
  std::string Dos = "D1";
  TDateTime Perd = EncodeDate(2024, 3, 1), Perf = EncodeDate(2024, 3, 31);
  // Null and 0 are two different states. Null is a statement not validated yet, while 0 is a
  // validated one with nothing allocated: RefusDeFusion refuses 100 with null as a mix, but lets
  // 100 with 0 go on to the next checks.
  int Avanc = -2;  // -2: null
  // Releve writes 0 as it is, and the cases rely on such a row counting as not transferred.
  TDateTime Transfert = 0;
  std::string Cpt = "00012345678", Jnl = "BQ", Uti, Memo, Iban;
  int Sldd = 1000, Sldf = 900;
};

// Shared ground of the statement cases: it empties the tables they use and offers static helpers
// that write rows directly and read them back. Since the helpers bypass the rules under test, a
// case can set up states such as two lines at one position, or a hold of another user.
class BureauReleves : public TDossierOuvertTest {
protected:
  // Emptying the tables first is what lets the cases use small fixed codes and compare whole
  // tables. KEL_BANQUE and BANQUE sit in databases of their own, named in the second argument.
  // DOSSIER is not emptied, so the cases that add dossiers delete theirs themselves.
  explicit BureauReleves(bool MagasinSQLite = false) : TDossierOuvertTest(MagasinSQLite) {
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM TACHE");
    Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  }

  // Values travel as parameters, so a journal holding a double quote or a memo with line breaks
  // needs no escaping. Bank and branch are fixed at 30003 and 01234: in these rows only Cpt tells
  // two accounts apart.
  static void Releve(const TReleveTest& R) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, "
                                  "KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_UTI_CODE, KEL_IBAN, "
                                  "KEL_NOMFIC) VALUES (:CODE, :CAB, :DOS, \"30003\", \"01234\", :CPT, :JNL, :PERD, :PERF, :SLDD, "
                                  ":SLDF, :MEMO, :TRANSF, :UTI, :IBAN, :NOM)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(R.Code);
    q->ParamByName("CAB").SetAsString(R.Dos == "???" ? "?" : "1");
    q->ParamByName("DOS").SetAsString(R.Dos);
    q->ParamByName("CPT").SetAsString(R.Cpt);
    q->ParamByName("JNL").SetAsString(R.Jnl);
    q->ParamByName("PERD").SetAsDateTime(R.Perd);
    q->ParamByName("PERF").SetAsDateTime(R.Perf);
    q->ParamByName("SLDD").SetAsCurrency(Currency::DepuisEntier(R.Sldd));
    q->ParamByName("SLDF").SetAsCurrency(Currency::DepuisEntier(R.Sldf));
    q->ParamByName("MEMO").SetAsString(R.Memo);
    q->ParamByName("TRANSF").SetAsDateTime(R.Transfert);
    q->ParamByName("UTI").SetAsString(R.Uti);
    q->ParamByName("IBAN").SetAsString(R.Iban);
    // The name follows the code (rel1.dat, rel2.dat), so for one-digit codes an order by file name
    // is also the order by code.
    q->ParamByName("NOM").SetAsString(Format("rel%d.dat", R.Code));
    q->ExecSQL();
    // KEL_AVANC is left out of the INSERT and thus stays null unless a case asks for a value; this
    // update must come after the row exists.
    if (R.Avanc != -2) Sql(Format("UPDATE KEL_BANQUE SET KEL_AVANC = %d WHERE KEL_CODE = %d", R.Avanc, R.Code), "DB_C_COMPTA");
  }
  // Writes a line without any check on its position, which lets ControleDesLignesEnDouble stack
  // several lines at one batch and order. An empty Cpt is a line not yet allocated and lowers the
  // progress computed by a merge. The texts are placed between double quotes as they are, so they
  // must not contain one.
  static void Ligne(int LiCode, int Code, int Lot, int Ordre, const std::string& Cpt = "", const std::string& Lib = "VIR",
                    int Deb = 10) {
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_LIB, KEL_LI_DAT, "
               "KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_NATM) VALUES (%d, %d, %d, %d, \"%s\", \"%s\", DATESERIAL(2024, 3, 5), %d, 0, \"O\")",
               LiCode, Code, Lot, Ordre, Cpt, Lib, Deb));
  }
  static void Banque(const std::string& Cpt, const std::string& Lib, const std::string& Iban = "") {
    // The counter lives as long as the process while the table is emptied for each case: the
    // BQE_CODE a row receives depends on the cases run before it and cannot be asserted.
    static int code = 0;
    Sql(Format("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN) VALUES "
               "(%d, \"1\", \"D1\", \"%s\", \"30003\", \"01234\", \"%s\", \"%s\")",
               ++code, Lib, Cpt, Iban),
        "DB_C_COMMUN");
  }
  // Keeps the order of the rows, so comparing its result checks the sort as well as the filter.
  static std::vector<int32_t> Codes(const std::vector<TReleveBureau>& L) {
    std::vector<int32_t> r;
    for (const TReleveBureau& l : L) r.push_back(l.Code);
    return r;
  }
  // Several columns come back joined by "|", a null one as empty text: "X\r\nY|" is a content
  // followed by an unset progress. A missing statement also gives "", so an expected "" does not
  // prove that the row exists.
  static std::string Statement(int Code, const std::string& Colonnes) {
    const std::vector<std::string> l = Lignes(Format("SELECT %s FROM KEL_BANQUE WHERE KEL_CODE = %d", Colonnes, Code), "DB_C_COMPTA");
    return l.empty() ? "" : l[0];
  }
  // Reads the column as a date, which keeps the comparison free of the text form a date takes in
  // Lignes. A missing statement gives -1, not 0, because 0 is what Releve stores for no transfer.
  static TDateTime DateReleve(int Code, const std::string& Colonne) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT %s FROM KEL_BANQUE WHERE KEL_CODE = %d", Colonne, Code));
    q->First();
    return q->Eof() ? -1 : q->Fields()[0]->AsDateTime();
  }
};

// The transfer state, the dossier (none: no row at all), the journal and the order of a title; each row's
// label from its account, else from its IBAN, else none.
TEST_F(BureauReleves, ListeFiltresOrdreEtLibellesDeBanque) {
  Releve({.Code = 1, .Perd = EncodeDate(2024, 1, 1), .Perf = EncodeDate(2024, 1, 31)});
  // Its account matches no bank row but its IBAN does, which forces the fallback on the IBAN.
  // Statement 4 below has neither and must stay without a label.
  Releve({.Code = 2, .Perd = EncodeDate(2024, 3, 1), .Cpt = "00099999999", .Iban = "FR76IBANCONNU"});
  Releve({.Code = 3, .Perd = EncodeDate(2024, 2, 1), .Transfert = EncodeDate(2024, 4, 1)});
  Releve({.Code = 4, .Perd = EncodeDate(2024, 2, 1), .Cpt = "00011111111", .Jnl = "B\"2"});
  Releve({.Code = 5, .Dos = "???"});
  Banque("00012345678", "Banque Un");
  Banque("00055555555", "Banque IBAN", "FR76IBANCONNU");
  TBanquesCabinet b;
  b.Charger("1");
  // The periods start in January (1), February (4) and March (2), so the expected order 1, 4, 2
  // differs from the order of the codes and can only come from the sort. Statement 3 is out
  // because it is transferred, statement 5 because it has no dossier.
  TFiltreBureau f{.Cabinet = "1", .Dossier = "D1", .ColonneTri = 6};
  std::vector<TReleveBureau> l = ChargerRelevesBureau(f, b);
  EXPECT_EQ(Codes(l), (std::vector<int32_t>{1, 4, 2}));
  EXPECT_EQ(l[0].BqeLib, "Banque Un");
  EXPECT_EQ(l[0].BqeCpt, "30003.01234.00012345678");
  EXPECT_EQ(l[1].BqeLib, "");
  EXPECT_EQ(l[2].BqeLib, "Banque IBAN");

  const std::vector<std::pair<TFiltreBureau, std::vector<int32_t>>> cas = {
      {{.Transfert = vtUniquementTransferes, .Cabinet = "1", .Dossier = "D1"}, {3}},
      {{.Transfert = vtTous, .Cabinet = "1", .Dossier = "D1", .ColonneTri = 14}, {1, 2, 3, 4}},
      {{.Cabinet = "1", .Dossier = "D1", .Journal = "B\"2"}, {4}},
      {{.Cabinet = "1", .Dossier = ""}, {}},
      {{.Cabinet = "?", .Dossier = "???"}, {5}},
  };
  for (const auto& [filtre, attendu] : cas) EXPECT_EQ(Codes(ChargerRelevesBureau(filtre, b)), attendu) << RequeteBureau(filtre);
  // A second click of the period title sorts its other way: the window reverses; the store sorts ascending.
  EXPECT_EQ(ChampTriBureau(0), ChampTriBureau(3));
  // Equal file names are ordered by cabinet, then dossier, then the latest period first, so the
  // order does not depend on how the store returns ties.
  EXPECT_EQ(ChampTriBureau(13), "KEL_NOMFIC, CAB_CODE, DOS_CODE, KEL_PERD DESC");
}

TEST_F(BureauReleves, EtatDesCommandes) {
  // Each case lists the commands that tell its situation from the others; a command missing from
  // the four lists is not checked in that case. Enabled and visible are separate answers, and a
  // command may appear in one list without a word on the other state.
  struct TCas {
    const char* Nom;
    TContexteCommandes C;
    std::vector<TCommandeBureau> Actifs, Inactifs, Visibles, Caches;
  };
  // The cases change a few context fields at a time. An empty list disables what works on a row
  // but leaves the dossier filter usable; replicated common data stops the merges yet not the
  // deletion; reconciliation hides the editing and merging commands even with both rights granted,
  // and keeps the selection.
  const std::vector<TCas> cas = {
      {"bureau, dossier ouvert",
       {.LigneCourante = true, .DossierOuvert = true},
       {cbModifier, cbTransferer, cbSupprimer, cbFusionner, cbFusionDates, cbEditions, cbMarquerTransfere},
       {cbRecupJedeclare},
       {cbModifier, cbParametrage, cbOutils, cbRecupSycomore, cbDossierEnCours},
       {cbSelectionner, cbFiltreDossier, cbBqeDossier}},
      {"sans dossier ni droit",
       {.LigneCourante = true},
       {cbSelectionner, cbEditions, cbAffecterDossier, cbChangerSoldes},
       {cbModifier, cbTransferer, cbSupprimer, cbFusionner, cbSelectionTous, cbDossierEnCours},
       {},
       {cbParametrage}},
      {"liste vide",
       {.DossierOuvert = true, .DroitTPRB = true},
       {cbDossierEnCours, cbBqeDossier},
       {cbSupprimer, cbAffecterDossier, cbEditions, cbModifier, cbSelectionner, cbMarquerTransfere, cbFusionMois},
       {cbParametrage},
       {}},
      {"rapprochement",
       {.Rapprochement = true, .LigneCourante = true, .DossierOuvert = true, .DroitTDBQ = true, .DroitCRRJ = true},
       {cbSelectionner, cbRecupJedeclare},
       {},
       {cbSelectionner, cbBqeDossier},
       {cbSelectionTous, cbDeselectionTous, cbModifier, cbEditionNonAffectes, cbEditionCheques, cbTransferer, cbParametrage,
        cbFusionner, cbFusionMois, cbOutils}},
      {"communs répliqués, filtre dossier",
       {.LigneCourante = true, .DossierOuvert = true, .CommunsReplique = true, .DossierEnCoursCoche = false},
       {cbSupprimer},
       {cbFusionner, cbFusionMois, cbFusionDates},
       {cbFiltreDossier},
       {}},
      {"accès entreprise",
       {.LigneCourante = true, .DossierOuvert = true, .ModeAccesClient = true, .DossierEnCoursCoche = false},
       {},
       {},
       {},
       {cbRecupJedeclare, cbRecupSycomore, cbDossierEnCours, cbFiltreDossier}},
  };
  for (const TCas& c : cas) {
    // ActualiserBoutons takes the context alone and returns the whole state, so the cases need
    // neither window nor rows and do not affect one another.
    const TEtatCommandes e = ActualiserBoutons(c.C);
    for (TCommandeBureau b : c.Actifs) EXPECT_TRUE(e.Actif[b]) << c.Nom << " " << b;
    for (TCommandeBureau b : c.Inactifs) EXPECT_FALSE(e.Actif[b]) << c.Nom << " " << b;
    for (TCommandeBureau b : c.Visibles) EXPECT_TRUE(e.Visible[b]) << c.Nom << " " << b;
    for (TCommandeBureau b : c.Caches) EXPECT_FALSE(e.Visible[b]) << c.Nom << " " << b;
  }
}

TEST_F(BureauReleves, RelevesCochesEtVerrous) {
  std::vector<TReleveBureau> l(4);
  l[0] = {.Code = 1, .Dos = "D1", .Select = true};
  l[1] = {.Code = 2, .Dos = "???", .Select = true};
  l[2] = {.Code = 3, .Dos = "D2", .Avanc = 50};
  l[3] = {.Code = 4, .Dos = "D1", .Avanc = 0, .Select = true};
  TSelectionReleves s = ObtenirRelevesSelectionnes(l, "D1");
  EXPECT_EQ(s.Codes, (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(s.Dossiers, (std::vector<std::string>{"D1", "???", "D1"}));
  EXPECT_FALSE(s.PasOKpourSupp);
  EXPECT_TRUE(s.AutreReleve);
  EXPECT_TRUE(s.DejaVentil);
  l[2].Select = true;
  l[3].Select = false;
  l[1].Select = false;
  s = ObtenirRelevesSelectionnes(l, "D1");
  EXPECT_TRUE(s.PasOKpourSupp);
  EXPECT_TRUE(s.DejaVentil);

  // The identity is the host, "@" and the user; the own hold blocks nobody, another one does.
  const std::string moi = KELSysteme::ObtenirNomOrdinateur() + "@" + KELSysteme::ObtenirNomUtilisateur();
  EXPECT_EQ(IdentiteBureauReleves(), moi);
  Releve({.Code = 7});
  Releve({.Code = 8, .Uti = "PC2@marie"});
  Releve({.Code = 9});
  PoserVerrouReleve(7, true);
  // KEL_UTI_CODE holds 30 characters, hence the cut on the expected side. A code without a
  // statement, as 99 below, reads as not held instead of failing.
  EXPECT_EQ(LireUtilisateurReleve(7), moi.substr(0, 30));
  EXPECT_EQ(LireUtilisateurReleve(99), "");
  EXPECT_FALSE(VerrouEtranger(LireUtilisateurReleve(7)));
  EXPECT_TRUE(VerrouEtranger(LireUtilisateurReleve(8)));
  EXPECT_FALSE(VerrouEtranger(""));
  // The map has an entry only for the held statements, the own hold included: 7 and 8 are there, 9
  // is not. Whether a hold blocks is decided afterwards by VerrouEtranger.
  const std::map<int32_t, std::string> v = ChargerRelevesUtilises({7, 8, 9});
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(v.at(8), "PC2@marie");
  // Releasing empties the time of the hold as well as its holder; both are checked, since the
  // daily control judges the age of a hold on that time.
  PoserVerrouReleve(7, false);
  EXPECT_EQ(LireUtilisateurReleve(7), "");
  EXPECT_EQ(Statement(7, "KEL_UTI_DATE_HEURE"), "");

  // A task with code 0 is tied to no statement. It must not appear among the requests, and it must
  // survive the deletion of the request on statement 8, which the final count of 1 shows.
  Sql("INSERT INTO TACHE (KEL_CODE, TA_SUJET) VALUES (8, \"Question\")");
  Sql("INSERT INTO TACHE (KEL_CODE, TA_SUJET) VALUES (0, \"Autre\")");
  EXPECT_EQ(ChargerTaches(), (std::set<int32_t>{8}));
  SupprimerDemandeInformation(8);
  EXPECT_TRUE(ChargerTaches().empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TACHE"), std::vector<std::string>{"1"});
}

// A host name long enough that the identity passes the 30 characters of KEL_UTI_CODE: the hold is written cut
// there and still blocks nobody but others. Run in a child with a host name of its own.
TEST_F(BureauReleves, PropreVerrouSousUnLongNomDePoste) {
  Releve({.Code = 7});
  // The host name is changed in a child process with its own host namespace, so that neither the
  // machine nor the other cases see it.
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0) << std::strerror(errno);
  if (enfant == 0) {
    // Root can open a host namespace directly. Another user first needs a user namespace, which
    // gives the right to set the host name inside it. Where the system refuses, the child reports
    // 77 and the case is skipped instead of failing.
    if (::unshare(::geteuid() == 0 ? CLONE_NEWUTS : CLONE_NEWUSER | CLONE_NEWUTS) != 0) ::_exit(77);
    // This name has 40 characters. The cut at 30 falls right after "cabinet-", so the stored
    // holder contains neither the "@" nor the user, and a comparison with the full identity would
    // take the own hold for someone else's.
    const std::string nom = "poste-comptabilite-42.cabinet-exemple.fr";
    if (::sethostname(nom.c_str(), nom.size()) != 0) ::_exit(77);
    int code = 0;
    // The child reports by exit code and leaves through _exit, exceptions included: returning
    // would run the rest of the test program a second time and the fixture's cleanup on the
    // dossier the parent still uses.
    try {
      // With an identity of 30 characters or fewer nothing would be cut and the case would prove
      // nothing, so it is skipped.
      if (IdentiteBureauReleves().size() <= 30) ::_exit(77);
      PoserVerrouReleve(7, true);
      const std::string detenteur = LireUtilisateurReleve(7);
      // The third check passes a full-length name that shares these same first 30 characters and
      // must still be taken as another's: cutting both sides to 30 before comparing would end with
      // code 3.
      if (detenteur != IdentiteBureauReleves().substr(0, 30)) code = 1;
      else if (VerrouEtranger(detenteur)) code = 2;
      else if (!VerrouEtranger("poste-comptabilite-42.cabinet-autre@marie")) code = 3;
    } catch (...) {
      code = 4;
    }
    ::_exit(code);
  }
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
  ASSERT_TRUE(WIFEXITED(etat));
  if (WEXITSTATUS(etat) == 77) GTEST_SKIP() << "pas d'espace de noms de poste pour ce test";
  EXPECT_EQ(WEXITSTATUS(etat), 0) << "1 : verrou mal écrit, 2 : propre verrou bloquant, 3 : verrou d'autrui ignoré";
}

// Adds the automatic posting to the shared ground. The question and the transfer are replaced by
// callbacks that count and record, so the cases see what would be posted while the statements
// themselves stay as they are.
class ComptaAutoReleves : public BureauReleves {
protected:
  ComptaAutoReleves() {
    // Reglage is an UPDATE without a condition: without a row in this table it would change
    // nothing and each setting would be lost silently.
    if (Lignes("SELECT COUNT(*) FROM PARAMETRE_COMPTA") == std::vector<std::string>{"0"})
      Sql("INSERT INTO PARAMETRE_COMPTA (PAR_COMPTA_AUTO_RELEVE) VALUES (\"\")");
    Reglage("O", 80, "580000");
    // Removes any 471 account the dossier came with, so that CompteDAttenteCree sees only the
    // account created by its own calls.
    Sql("DELETE FROM COMPTE WHERE CPT_CODE LIKE \"471*\"");
    // The answer is read when the question is asked, so a case can change Reponse between two
    // passes.
    Auto.Confirmer = [this] {
      ++Questions;
      return Reponse;
    };
    Auto.Transferer = [this](const std::vector<int32_t>& Codes, const std::string& Attente, bool Silence) {
      Transferts.push_back({Codes, Attente, Silence});
    };
  }
  // Seuil is the progress a statement has to exceed, Attente the suspense account. EncClient turns
  // on VAT on customer receipts; the supplier counterpart is always switched off here.
  static void Reglage(const std::string& Mode, int Seuil, const std::string& Attente, bool EncClient = false) {
    Sql(Format("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = \"%s\", PAR_COMPTA_POURCENTAGE_AUTO = %d, CPT_CODE_VENTIL_AUTO "
               "= \"%s\", PAR_SAISIE_ENC_CLIENT = %s, PAR_SAISIE_ENC_FOURN = FALSE",
               Mode, Seuil, Attente, EncClient ? "TRUE" : "FALSE"));
  }
  struct TTransfert {
    std::vector<int32_t> Codes;
    std::string Attente;
    bool Silence;
  };
  TComptabilisationAuto Auto;
  int Questions = 0;
  bool Reponse = true;
  std::vector<TTransfert> Transferts;
};

TEST_F(ComptaAutoReleves, SeuilStrictEtReglageDuCabinet) {
  struct TCas {
    const char* Mode;
    int Seuil, Pourcent;
    bool CabActif;
    bool Pris;
  };
  // "O" uses the dossier's own threshold, "C" the cabinet's switch and its threshold of 60, "N"
  // never posts, even with the cabinet active. The comparison is strict: 80 against 80 is refused
  // and 81 taken, 60 against 60 refused and 61 taken. With a threshold of 0, a progress of -1 is
  // refused too.
  const TCas cas[] = {{"O", 80, 80, false, false}, {"O", 80, 81, false, true}, {"O", 0, -1, false, false},
                      {"N", 0, 100, true, false},  {"C", 0, 100, false, false}, {"C", 0, 61, true, true},
                      {"C", 0, 60, true, false}};
  for (const TCas& c : cas) {
    Reglage(c.Mode, c.Seuil, "580000");
    ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(c.CabActif));
    ParametreCabinet("CAB_COMPTA_POURCENTAGE_AUTO", Variant(60.0));
    ParametreCabinet("CPT_CODE_VENTIL_AUTO", Variant(std::string("471CAB")));
    // Auto is kept from one case to the next; without this a statement taken earlier would still
    // be counted.
    Auto.FListeRelevesAtransferer.clear();
    Auto.ComptabilisationReleve(5, c.Pourcent, true);
    EXPECT_EQ(Auto.FListeRelevesAtransferer.size(), c.Pris ? 1u : 0u) << c.Mode << " " << c.Seuil << " " << c.Pourcent;
    if (c.Pris) EXPECT_EQ(Auto.CompteAttente, std::string(c.Mode) == "C" ? "471CAB" : "580000");
  }
  // Back to the dossier's own settings for what follows, with the cabinet's switch off.
  ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(false));
  // A silent call leaves alone a dossier that records VAT on receipts without distributing it itself.
  Reglage("O", 0, "580000", true);
  // The threshold is 0 and the progress 100, so only the VAT setting can hold statement 5 back:
  // the silent call leaves it out and the same call without silence takes it.
  Auto.FListeRelevesAtransferer.clear();
  Auto.ComptabilisationReleve(5, 100, true);
  EXPECT_TRUE(Auto.FListeRelevesAtransferer.empty());
  Auto.ComptabilisationReleve(5, 100, false);
  EXPECT_EQ(Auto.FListeRelevesAtransferer, std::vector<int32_t>{5});
}

// Without suspense account, "471" is created once without zeros and passed padded to the account length.
TEST_F(ComptaAutoReleves, CompteDAttenteCree) {
  Reglage("O", 10, "");
  Parametre("PAR_LONG_CPT", Variant(8));
  // Two calls with no account configured: the first creates "471", the second has to find it
  // again, or the query below would return two rows. The short number is stored, and the padded
  // one, 47100000 for a length of 8, is handed to the transfer.
  Auto.ComptabilisationReleve(5, 50, true);
  Auto.ComptabilisationReleve(6, 50, true);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE \"471*\""),
            std::vector<std::string>{"471|Rééquilibrage d'écriture"});
  const std::string attendu = "47100000";
  EXPECT_EQ(Auto.CompteAttente, attendu);
  // All the queued statements go in one transfer, which then empties the queue. The second call
  // below finds it empty and must not call the transfer again.
  Auto.TransfertReleve(true);
  ASSERT_EQ(Transferts.size(), 1u);
  EXPECT_EQ(Transferts[0].Codes, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(Transferts[0].Attente, attendu);
  EXPECT_TRUE(Auto.FListeRelevesAtransferer.empty());
  Auto.TransfertReleve(true);
  EXPECT_EQ(Transferts.size(), 1u);
}

// The pass: transferred statements skipped, the first qualifying one asked, the next queued silently; a No
// stops the pass before the second and transfers nothing.
TEST_F(ComptaAutoReleves, PasseDeComptabilisation) {
  // The threshold is the 80 set by the fixture. Statement 1 is at 100 but already transferred,
  // statement 2 is too low at 50, and 3 and 4 qualify: one question, then one transfer holding
  // both codes.
  std::vector<TReleveBureau> l(4);
  l[0] = {.Code = 1, .Transfert = EncodeDate(2024, 4, 1), .Avanc = 100};
  l[1] = {.Code = 2, .Avanc = 50};
  l[2] = {.Code = 3, .Avanc = 90};
  l[3] = {.Code = 4, .Avanc = 95};
  Auto.ComptabiliserRelevesEnAttente(l);
  EXPECT_EQ(Questions, 1);
  ASSERT_EQ(Transferts.size(), 1u);
  EXPECT_EQ(Transferts[0].Codes, (std::vector<int32_t>{3, 4}));
  EXPECT_FALSE(Transferts[0].Silence);

  // The recording callback marked nothing as transferred, so the same rows qualify again. With a
  // No on statement 3, statement 4 is not asked about, and the count of transfers stays at the one
  // made by the first pass.
  Reponse = false;
  Questions = 0;
  Auto.ComptabiliserRelevesEnAttente(l);
  EXPECT_EQ(Questions, 1);
  EXPECT_TRUE(Auto.StopTransfertReleves);
  EXPECT_EQ(Transferts.size(), 1u);
}

// Three validated statements of batches 1, 1-2 and 1, ticked newest first: the kept one's batch stays, the
// second's become the next two, the third's the next; orders inside batches stay; the earliest first day with
// its balance and the latest last day with its balance; the progress computed again.
TEST_F(BureauReleves, FusionDeRelevesValides) {
  Releve({.Code = 10, .Perd = EncodeDate(2024, 3, 11), .Perf = EncodeDate(2024, 3, 20), .Avanc = 100, .Memo = "A;l'un\r\n", .Sldd = 110, .Sldf = 120});
  Releve({.Code = 11, .Perd = EncodeDate(2024, 3, 1), .Perf = EncodeDate(2024, 3, 10), .Avanc = 50, .Memo = "B\r\nC", .Sldd = 100, .Sldf = 110});
  Releve({.Code = 12, .Perd = EncodeDate(2024, 3, 21), .Perf = EncodeDate(2024, 3, 31), .Avanc = 0, .Memo = "D", .Sldd = 120, .Sldf = 130});
  // The batch numbers are picked to collide. The kept statement ends at 7, so batches 3 and 4 of
  // statement 11 become 8 and 9, and batch 9 of statement 12 has to become 10. Lines renumbered by
  // batch alone, without their statement, would mix the last two.
  Ligne(1, 10, 7, 0, "606000");
  Ligne(2, 11, 3, 0, "606000");
  Ligne(3, 11, 4, 0);
  Ligne(4, 11, 4, 1, "606000");
  Ligne(5, 12, 9, 0);
  EXPECT_EQ(ControlerFusion({10, 11, 12}, {}, "1", "D1"), "");
  // The first code of the list is the statement kept, although 11 has the earlier period. The
  // result is the number of statements merged, the kept one included.
  EXPECT_EQ(FusionnerReleves({10, 11, 12}, true), 3);
  EXPECT_EQ(Lignes("SELECT KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE FROM KEL_BANQUE_LIGNE ORDER BY KEL_LI_CODE"),
            (std::vector<std::string>{"1|10|7|0", "2|10|8|0", "3|10|9|0", "4|10|9|1", "5|10|10|0"}));
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"10"});
  // The contents follow the order of the ticks, not that of the dates. The apostrophe becomes a
  // space, and the line break ending a content is not doubled at the join.
  EXPECT_EQ(Statement(10, "KEL_CONTENU"), "A;l un\r\nB\r\nC\r\nD");
  // The opening balance 100 comes from statement 11, which starts first, and the closing 130 from
  // statement 12, which ends last; the kept statement had 110 and 120. Three of the five lines
  // have an account, hence 60.
  EXPECT_EQ(Statement(10, "KEL_SLDD, KEL_SLDF, KEL_AVANC"), "100|130|60");
  EXPECT_EQ(DateReleve(10, "KEL_PERD"), EncodeDate(2024, 3, 1));
  EXPECT_EQ(DateReleve(10, "KEL_PERF"), EncodeDate(2024, 3, 31));
}

// A dossier kept on the SQLite engine merges too: its write blocks are taken on the database objects whatever
// their engine.
class BureauRelevesSQLite : public BureauReleves {
protected:
  BureauRelevesSQLite() : BureauReleves(true) {}
};

TEST_F(BureauRelevesSQLite, FusionSurUnDossierSQLite) {
  Releve({.Code = 1, .Avanc = 100, .Memo = "a"});
  Releve({.Code = 2, .Avanc = 100, .Memo = "b"});
  Ligne(1, 1, 1, 0, "606000");
  Ligne(2, 2, 1, 0);
  // Both statements claim 100, yet one of the two lines has no account: the 50 expected below
  // shows that the progress is counted on the lines and not taken from the merged values.
  EXPECT_EQ(FusionnerReleves({1, 2}, true), 2);
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_LI_LOT FROM KEL_BANQUE_LIGNE ORDER BY KEL_LI_CODE"), (std::vector<std::string>{"1|1", "1|2"}));
  EXPECT_EQ(Statement(1, "KEL_AVANC"), "50");
}

// A validated statement without lines brings its content marked "$" (the allocation turns them into lines);
// a not validated merge keeps the content as it is and its progress unset.
TEST_F(BureauReleves, FusionSansLignesEtNonValidee) {
  Releve({.Code = 1, .Avanc = 100, .Memo = "05;A\r\n"});
  Releve({.Code = 2, .Avanc = 0, .Memo = "05;B\r\n05;C\r\n"});
  // Only statement 1 receives a line. That is why its content stays unmarked below, while each of
  // the two content lines of statement 2 gets its own "$".
  Ligne(1, 1, 1, 0, "606000");
  FusionnerReleves({1, 2}, true);
  EXPECT_EQ(Statement(1, "KEL_CONTENU"), "05;A\r\n$05;B\r\n$05;C");
  // Neither statement has a progress, and neither has lines; with validation off that must not
  // bring any "$".
  Releve({.Code = 3, .Memo = "X"});
  Releve({.Code = 4, .Memo = "Y"});
  FusionnerReleves({3, 4}, false);
  EXPECT_EQ(Statement(3, "KEL_CONTENU, KEL_AVANC"), "X\r\nY|");
}

TEST_F(BureauReleves, RefusDeFusion) {
  Releve({.Code = 1, .Avanc = 100});
  Releve({.Code = 2, .Avanc = 100, .Transfert = EncodeDate(2024, 4, 1)});
  Releve({.Code = 3});
  Releve({.Code = 4, .Dos = "???"});
  // The progress of 0 counts as validated, as in the rows below, so pairing them with statement 1
  // gets past the validation check and reaches the rule each is meant for.
  Releve({.Code = 5, .Avanc = 0, .Cpt = "00099999999"});
  Releve({.Code = 6, .Avanc = 0, .Jnl = "B2"});
  Releve({.Code = 7, .Avanc = 0});
  Releve({.Code = 8, .Avanc = 0, .Uti = "PC2@marie"});
  Releve({.Code = 9, .Avanc = 0, .Uti = IdentiteBureauReleves().substr(0, 30)});
  // Each refused pair breaks one rule and the exact text shows which one answered. Statements 3
  // and 4 are both not validated, so that pair reaches the dossier rule. Statement 9 carries the
  // own hold, cut to the column's width, and must pass.
  const std::vector<std::pair<std::vector<int32_t>, std::string>> cas = {
      {{1}, "La sélection d'au moins deux relevés est nécessaire !"},
      {{1, 2}, "Des relevés transférés sont sélectionnés. Leur désélection est nécessaire pour réaliser la fusion."},
      {{1, 3}, "La sélection contient des fichiers validés et non validés !"},
      {{3, 4}, "Les dossiers sélectionnés doivent appartenir au dossier en cours !"},
      {{1, 5}, "Les relevés sélectionnés doivent être associés au même compte !"},
      {{1, 6}, "Le Journal des relevés sélectionnés doit être identique !"},
      {{1, 7}, "Impossible d'effectuer cette opération !\r\nUne demande d'information a été envoyée sur i-Praxova."},
      {{1, 8}, "Impossible d'effectuer cette opération !\r\nCe relevé est en cours d'utilisation par PC2@marie"},
      {{1, 9}, ""},
  };
  for (const auto& [codes, texte] : cas) EXPECT_EQ(ControlerFusion(codes, {7}, "1", "D1"), texte) << codes.back();
}

// Statements spanning two months, transferred, held or with a request stay alone; validated and not
// validated statements of a month make two groups; a group of one reports 0.
TEST_F(BureauReleves, FusionParMois) {
  Releve({.Code = 1, .Perd = EncodeDate(2024, 3, 1), .Perf = EncodeDate(2024, 3, 15), .Memo = "a"});
  Releve({.Code = 2, .Perd = EncodeDate(2024, 3, 16), .Perf = EncodeDate(2024, 3, 31), .Memo = "b"});
  Releve({.Code = 3, .Perd = EncodeDate(2024, 3, 20), .Perf = EncodeDate(2024, 4, 5)});
  Releve({.Code = 4, .Perd = EncodeDate(2024, 3, 2), .Perf = EncodeDate(2024, 3, 3), .Transfert = EncodeDate(2024, 4, 9)});
  Releve({.Code = 5, .Perd = EncodeDate(2024, 3, 4), .Perf = EncodeDate(2024, 3, 5), .Uti = "PC2@marie"});
  Releve({.Code = 6, .Perd = EncodeDate(2024, 3, 6), .Perf = EncodeDate(2024, 3, 7)});
  Releve({.Code = 7, .Perd = EncodeDate(2024, 3, 8), .Perf = EncodeDate(2024, 3, 9), .Avanc = 100});
  // Statement 3 ends in April, 4 is transferred, 5 is held by another user and 6 has a request,
  // passed here. What remains is 1 with 2, not validated, and 7 alone, validated.
  const std::vector<std::string> rapport = FusionnerParMois("1", "D1", {6});
  // Each group gives a sentence followed by an empty line, not validated statements first. The
  // dates are those of the month and not of the statements: the group of statement 7 covers only 8
  // to 9 March and still reads 01/03 to 31/03.
  EXPECT_EQ(rapport, (std::vector<std::string>{
                         "2 relevés non-validés fusionnés pour le compte bancaire 30003.01234.00012345678 entre le 01/03/2024 et le 31/03/2024",
                         "",
                         "0 relevé validé fusionné pour le compte bancaire 30003.01234.00012345678 entre le 01/03/2024 et le 31/03/2024",
                         ""}));
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"1", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Statement(1, "KEL_CONTENU"), "a\r\nb");
  EXPECT_EQ(FusionnerParMois("1", "D2", {}), std::vector<std::string>{"Aucun relevé fusionné"});
}

// The codes of a month group are cut at the last whole code within 1024 characters; the others form the next
// group of the same month.
TEST_F(BureauReleves, GroupeMoisCoupeAuDernierCodeEntier) {
  // Codes of five digits make the cut computable: the first takes 5 characters and each next one 6
  // with its separator. 170 codes make 1019; one more would make 1025, over the limit, so 30 of
  // the 200 go to the next group.
  for (int c = 10000; c < 10200; ++c) Releve({.Code = c, .Perd = EncodeDate(2024, 5, 2), .Perf = EncodeDate(2024, 5, 3)});
  const std::vector<TGroupeMois> g = RegrouperRelevesParMois("1", "D1", {});
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].Codes.size(), 170u);  // 5 + 169 x 6 = 1019 characters
  EXPECT_EQ(g[0].Codes.back(), 10169);
  EXPECT_EQ(g[1].Codes.size(), 30u);
  EXPECT_EQ(g[1].Codes.front(), 10170);
  // The month is kept as its first day, although the statements start on the 2nd.
  EXPECT_EQ(g[1].Mois, EncodeDate(2024, 5, 1));
}

// An exact copy of a line is deleted; a different line found at a taken position moves to the end of its
// batch, and the report says so.
TEST_F(BureauReleves, ControleDesLignesEnDouble) {
  Releve({.Code = 1});
  Ligne(1, 1, 5, 0, "", "VIR A");
  Ligne(2, 1, 5, 1, "", "VIR B");
  Ligne(3, 1, 5, 1, "", "VIR B");
  Ligne(4, 1, 5, 1, "", "VIR C");
  Ligne(5, 1, 6, 0, "", "SEUL");
  const std::vector<std::string> r = ControlerDoublonsLignes("D1");
  EXPECT_EQ(Lignes("SELECT KEL_LI_CODE, KEL_LI_LOT, KEL_LI_ORDRE FROM KEL_BANQUE_LIGNE ORDER BY KEL_LI_CODE"),
            (std::vector<std::string>{"1|5|0", "2|5|1", "4|5|2", "5|6|0"}));
  // The first line of the report is not checked. The two others name the account with its journal,
  // then the line that moved.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1], "- Compte bancaire : 30003.01234.00012345678 sur le journal BQ, ");
  EXPECT_EQ(r[2], "    - Une ligne de relevé au 05/03/2024 avec pour libellé \"VIR C\" à été reclassée à la dernière place du lot "
                  "lui correspondant.");
  // A second control finds nothing, which shows that the first one left no position taken twice.
  EXPECT_TRUE(ControlerDoublonsLignes("D1").empty());
}

TEST_F(BureauReleves, SuppressionMarqueEtAffectation) {
  Releve({.Code = 1});
  Releve({.Code = 2, .Uti = "PC2@marie"});
  Releve({.Code = 3});
  Ligne(1, 1, 1, 0);
  Ligne(2, 2, 2, 0);
  Ligne(3, 1, 1, 1);
  Ligne(4, 1, 1, 2);
  // The basket documents of the deleted statement are released, not those of a kept one nor other references.
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"PANIERE;77\" WHERE KEL_LI_CODE = 1");
  // Three of the four references must not be released: this one is of another kind, the next has
  // no number after its prefix, and the last belongs to statement 2, which another user holds.
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"GED;5\" WHERE KEL_LI_CODE = 3");
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"PANIERE;x\" WHERE KEL_LI_CODE = 4");
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"PANIERE;88\" WHERE KEL_LI_CODE = 2");
  std::vector<int64_t> liberes;
  // Statement 2 is held and statement 3 has a request, so only 1 is deleted, with its three lines.
  // The result lists the statements that were kept; both have the same account and period, hence
  // two identical lines.
  const std::vector<std::string> r = SupprimerReleves({1, 2, 3}, {3}, [&](int64_t Doc) { liberes.push_back(Doc); });
  EXPECT_EQ(liberes, std::vector<int64_t>{77});
  EXPECT_EQ(r, (std::vector<std::string>{"* Relevé du compte 00012345678 du 01/03/2024 au 31/03/2024 *",
                                         "* Relevé du compte 00012345678 du 01/03/2024 au 31/03/2024 *"}));
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE_LIGNE"), std::vector<std::string>{"2"});

  MarquerCommeTransfere(3);
  // The mark is the day alone: the conversion to an integer drops the time of day.
  EXPECT_EQ(DateReleve(3, "KEL_TRANSFERT"), static_cast<TDateTime>(static_cast<int64_t>(Now())));
  TFiltreBureau f{.Transfert = vtUniquementTransferes, .Cabinet = "1", .Dossier = "D1"};
  EXPECT_EQ(Codes(ChargerRelevesBureau(f, {})), std::vector<int32_t>{3});

  // Every statement of an account held by a firm bank takes that bank's dossier; unknown accounts stay.
  Releve({.Code = 4, .Dos = "???"});
  Releve({.Code = 5, .Dos = "???", .Cpt = "00099999999"});
  Banque("00012345678", "Banque Un");
  TBanquesCabinet b;
  b.Charger("1");
  // Returns the number of statements assigned. Both the cabinet and the dossier are replaced,
  // since an unassigned statement has a placeholder in each.
  EXPECT_EQ(AffecterRelevesNonAffectes(b), 1);
  EXPECT_EQ(Statement(4, "CAB_CODE, DOS_CODE"), "1|D1");
  EXPECT_EQ(Statement(5, "CAB_CODE, DOS_CODE"), "?|???");
}

// Accounts several dossiers hold (an empty account number is no account); a dossier's IBANs other dossiers hold
// too, read by fifty: each shared IBAN once with its dossiers, an IBAN of the dossier alone or shared by others
// only left out.
TEST_F(BureauReleves, ComptesEtIbanDupliques) {
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN (\"D2\", \"D3\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES (\"1\", \"D2\", \"Deux\", \"C\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES (\"1\", \"D3\", \"Trois\", \"C\")", "DB_C_COMMUN");
  // The name of D1 comes with the test dossier, so it is read instead of being written into the
  // expected texts.
  const std::string rs = Lignes("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = \"D1\" AND CAB_CODE = \"1\"", "DB_C_COMMUN").at(0);
  int code = 100;
  // Banque always writes for D1; this one takes the dossier, and numbers its rows from 101.
  const auto banque = [&code](const char* Dos, const std::string& Cpt, const std::string& Iban) {
    Sql(Format("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN) VALUES "
               "(%d, \"1\", \"%s\", \"B\", \"30003\", \"01234\", \"%s\", \"%s\")",
               ++code, Dos, Cpt, Iban),
        "DB_C_COMMUN");
  };
  // The starting state has no duplicates, so those found later come from the rows inserted here.
  EXPECT_EQ(CompterComptesDupliques(), 0);
  EXPECT_TRUE(ComptesDupliquesDossier("1", "D1").empty());
  banque("D1", "111", "");
  banque("D2", "111", "");
  banque("D2", "222", "");
  banque("D1", "", "");
  banque("D3", "", "");
  // 51 shared IBANs are one more than a read of fifty, so the last one is found only if a second
  // read takes place. These rows also have an empty account number in two dossiers and must not
  // add to the count of duplicated accounts.
  for (int i = 0; i < 51; ++i) {
    banque("D1", "", Format("FR76%04d", i));
    banque("D2", "", Format("FR76%04d", i));
  }
  banque("D1", "", "FR76SEUL");
  banque("D2", "", "FR76AUTRES");
  banque("D3", "", "FR76AUTRES");
  EXPECT_EQ(CompterComptesDupliques(), 1);
  EXPECT_EQ(DetailComptesDupliques(), (std::vector<std::string>{"Etablissement: 30003  Guichet: 01234  N° Compte: 111",
                                                                "     1 - D1 - " + rs, "     1 - D2 - Deux"}));
  const std::vector<std::string> ibans = ComptesDupliquesDossier("1", "D1");
  // Each IBAN gives three lines, a title and its two dossiers, hence 153. Index 150 is therefore
  // the title of the 51st, the one that needs the second read.
  ASSERT_EQ(ibans.size(), 51u * 3);
  EXPECT_EQ(std::vector<std::string>(ibans.begin(), ibans.begin() + 3),
            (std::vector<std::string>{"IBAN: FR760000", "     1 - D1 - " + rs, "     1 - D2 - Deux"}));
  EXPECT_EQ(ibans[150], "IBAN: FR760050");
  // The same data seen from D3 gives only the IBAN it shares with D2, which was left out of the
  // list of D1.
  const std::vector<std::string> trois = ComptesDupliquesDossier("1", "D3");
  ASSERT_EQ(trois.size(), 3u);
  EXPECT_EQ(trois[0], "IBAN: FR76AUTRES");
}

// The daily control runs at the first opening of a day only, and releases the holds older than 12 hours.
TEST_F(BureauReleves, ControleQuotidien) {
  ParametreCabinet("CAB_DER_CTRL_KELBANQ", Variant(std::string("01/01/2020 08:00:00")));
  Releve({.Code = 1, .Uti = "PC2@marie"});
  Sql("UPDATE KEL_BANQUE SET KEL_UTI_DATE_HEURE = DATESERIAL(2020, 1, 1)", "DB_C_COMPTA");
  const TControleQuotidien c = ControleQuotidienBureau();
  EXPECT_TRUE(c.Fait);
  EXPECT_TRUE(c.AfficherDoublons);
  EXPECT_EQ(LireUtilisateurReleve(1), "");
  // The old hold is put back, then the control is called again on the same day. The hold is still
  // there afterwards although it is years old, because the first call recorded its own date.
  Sql("UPDATE KEL_BANQUE SET KEL_UTI_CODE = \"PC2@marie\", KEL_UTI_DATE_HEURE = DATESERIAL(2020, 1, 1)", "DB_C_COMPTA");
  EXPECT_FALSE(ControleQuotidienBureau().Fait);
  EXPECT_EQ(LireUtilisateurReleve(1), "PC2@marie");
  // Today's control given back by the store in its own date form: not run again, nothing rewritten.
  const std::string iso = FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
  ParametreCabinet("CAB_DER_CTRL_KELBANQ", Variant(iso));
  EXPECT_FALSE(ControleQuotidienBureau().Fait);
  // The text must still be the one written above, not the same moment in the form the control
  // uses.
  EXPECT_EQ(DataModuleBDDCompta().TableCABINET_PARAMETRE()->FieldByName("CAB_DER_CTRL_KELBANQ").AsString(), iso);
}

// The owner's password asked once per dossier; a cancel skips the rest of that dossier without asking again; a
// missing account, once accepted, is created in the target dossier for the statement that needs it; the same
// period already there is refused.
TEST_F(BureauReleves, AffectationAUnDossier) {
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN (\"D2\", \"D3\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI, DOS_MDP) VALUES (\"1\", \"D2\", \"Deux\", \"C\", \"" +
          BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) + "\")",
      "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI, DOS_MDP) VALUES (\"1\", \"D3\", \"Trois\", \"C\", \"" +
          BrouillerMotDePasse("AUTRE", CleMotDePasseDossier, false) + "\")",
      "DB_C_COMMUN");
  // Statements 1 and 2 come from D2, whose password is given; 3 and 4 from D3, where it is
  // cancelled; 5 is unassigned and its account is unknown in D1; 6 has the account and the period
  // of 7, which D1 already holds. So 1, 2 and 5 are assigned, which makes 3.
  Releve({.Code = 1, .Dos = "D2"});
  Releve({.Code = 2, .Dos = "D2", .Perd = EncodeDate(2024, 4, 1)});
  Releve({.Code = 3, .Dos = "D3"});
  Releve({.Code = 4, .Dos = "D3", .Perd = EncodeDate(2024, 4, 1)});
  Releve({.Code = 5, .Dos = "???", .Cpt = "00077777777"});
  Releve({.Code = 6, .Dos = "???", .Perd = EncodeDate(2024, 6, 1)});
  Releve({.Code = 7, .Perd = EncodeDate(2024, 6, 1)});
  std::vector<std::string> questions;
  // An empty entry is a cancel. The first answer is in lower case while the stored password is in
  // upper case, and it must be accepted.
  std::vector<std::optional<std::string>> reponses = {"secret", std::nullopt};
  DefinirSaisieMotDePasse([&](const std::string& Titre, const std::string& Invite, std::string& Mdp) {
    questions.push_back(Titre + " | " + Invite);
    // A cancel is not taken off the list, so asking again for D3 would be cancelled too; it is the
    // count of questions below that shows it was asked once.
    if (reponses.empty() || !reponses.front()) return false;
    Mdp = *reponses.front();
    reponses.erase(reponses.begin());
    return true;
  });
  // Answers Yes to each message and keeps its text, so the wording and the order of the two
  // messages can be compared.
  auto operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  Banque("00012345678", "Banque Un");
  TBanquesCabinet b;
  b.Charger("1");
  EXPECT_EQ(AffecterReleves({1, 2, 3, 4, 5, 6}, "1", "D1", b), 3);
  // The password callback refers to variables of this case, so it is removed before the first
  // ASSERT that could leave the function early; later cases must not call it.
  DefinirSaisieMotDePasse(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].substr(0, 14), "Dossier : \"D2\"");
  EXPECT_NE(questions[0].find(" | Veuillez saisir le mot de passe du dossier"), std::string::npos);
  EXPECT_EQ(questions[1].substr(0, 14), "Dossier : \"D3\"");
  EXPECT_EQ(Lignes("SELECT KEL_CODE, DOS_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"1|D1", "2|D1", "3|D3", "4|D3", "5|D1", "6|???", "7|D1"}));
  EXPECT_EQ(operateur->Messages,
            (std::vector<std::string>{"Le compte bancaire : 30003.01234.00077777777 du relevé n'existe pas dans le dossier D1 !\r\n"
                                      "L'affectation créera ce compte dans le dossier.\r\nVoulez-vous continuer ?",
                                      "Un relevé avec ce compte bancaire est déjà présent à cette période !"}));
  EXPECT_EQ(Lignes("SELECT BQE_LIB FROM BANQUE WHERE BQE_CPT = \"00077777777\"", "DB_C_COMMUN"),
            std::vector<std::string>{"Banque - 30003 01234 00077777777"});
  // The created account is also added to the banks already loaded, so a later statement on it
  // finds it without a reload.
  EXPECT_NE(b.TrouverDossier("30003", "01234", "00077777777", "1", "D1"), nullptr);
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN (\"D2\", \"D3\")", "DB_C_COMMUN");
}

// The reception folder: "*.dat" then "*.RLV"; a first line "01A" or "01 " is no statement file and stays, a
// file starting "012" is added and moved into the history folder.
TEST_F(BureauReleves, DossierDeReception) {
  namespace fs = std::filesystem;
  const fs::path rep = Chemin("reception");
  fs::create_directories(rep);
  // Binary mode keeps the line ends exactly as they are written here.
  const auto ecrire = [&](const char* Nom, const std::string& Texte) { std::ofstream(rep / Nom, std::ios::binary) << Texte; };
  ecrire("a.dat", "01A3000301234EUR2 00012345678  010324\r\n");
  ecrire("b.dat", "0123000301234EUR2 00012345678  010324\r\n");
  ecrire("c.RLV", "01 3000301234EUR2 00012345678  010324\r\n");
  ecrire("d.txt", "0123000301234EUR2 00012345678  010324\r\n");
  // An absent file gives the same answer as a file of another kind, without an exception.
  EXPECT_FALSE(EstFichierReleveCFONB((rep / "a.dat").string()));
  EXPECT_FALSE(EstFichierReleveCFONB((rep / "absent.dat").string()));
  // The error list belongs to the shared data module, so it is emptied before and after: this case
  // neither reads old entries nor leaves any.
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  EXPECT_EQ(IntegrerRepertoireReception(rep.string(), false), 1);
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  EXPECT_TRUE(fs::exists(rep / "a.dat"));
  EXPECT_FALSE(fs::exists(rep / "b.dat"));
  EXPECT_TRUE(fs::exists(rep / "c.RLV"));
  EXPECT_TRUE(fs::exists(rep / "d.txt"));
  std::vector<std::string> archives;
  // The archive name contains the minute of the run, which cannot be known in advance. Only its
  // length, its end and the "#" at position 8, just after "yyyy_mm/", are checked.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(rep / "Historique" / "RELEVE"))
    if (e.is_regular_file()) archives.push_back(fs::relative(e.path(), rep / "Historique" / "RELEVE").string());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0].size(), std::string("2026_12/#202612301830-b.dat").size());
  EXPECT_EQ(archives[0].substr(archives[0].size() - 6), "-b.dat");
  EXPECT_EQ(archives[0][8], '#');
}

// A file of a name already archived in the same minute keeps the earlier one; a history folder that cannot be
// made is told in French and the file is neither added nor moved.
TEST_F(BureauReleves, ArchivageSansPerteEtErreursEnFrancais) {
  namespace fs = std::filesystem;
  const fs::path rep = Chemin("archives");
  fs::create_directories(rep);
  // A fixed moment gives both files the same archive name, whatever the real time.
  const TDateTime moment = EncodeDate(2026, 12, 30) + EncodeTime(18, 30, 0, 0);
  std::vector<std::string> archives;
  for (const char* contenu : {"premier", "second"}) {
    std::ofstream(rep / "r.dat", std::ios::binary) << contenu;
    archives.push_back(ArchiverFichierReleve((rep / "r.dat").string(), moment));
    EXPECT_FALSE(fs::exists(rep / "r.dat"));
  }
  ASSERT_EQ(archives.size(), 2u);
  EXPECT_EQ(fs::path(archives[0]).filename().string(), "#202612301830-r.dat");
  EXPECT_EQ(fs::path(archives[1]).filename().string(), "#202612301830-r_2.dat");
  // Reading both files back shows that the second was neither written over the first nor lost
  // under its new name.
  for (size_t i = 0; i < 2; ++i) {
    std::ifstream f(archives[i], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), i == 0 ? "premier" : "second");
  }

  const fs::path bloque = Chemin("bloque");
  fs::create_directories(bloque);
  // A plain file with the name of the history folder makes the creation of that folder fail,
  // whatever the rights of the user running the test.
  std::ofstream(bloque / "Historique") << "un fichier, pas un répertoire";
  std::ofstream(bloque / "b.dat", std::ios::binary) << "0123000301234EUR2 00012345678  010324\r\n";
  // The count is compared after the failure: the history folder has to be ready before a statement
  // is added, otherwise the file would stay in place and be added again at the next reception.
  const size_t avant = Lignes("SELECT KEL_CODE FROM KEL_BANQUE", "DB_C_COMPTA").size();
  try {
    IntegrerRepertoireReception(bloque.string(), false);
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Impossible de créer le répertoire \"", 0), 0u) << e.what();
  }
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  EXPECT_TRUE(fs::exists(bloque / "b.dat"));
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE", "DB_C_COMPTA").size(), avant);
}

// Movements of two accounts give two statements with their own balances and journal; a debit writes "0" as
// its credit and the reverse; the period starts the day after the dossier's latest statement, else on the
// first day of the month two months back.
TEST_F(BureauReleves, MouvementsDuServiceBancaire) {
  // No statement exists yet, so the fallback applies: two months before May is 1 March, and
  // January goes back over the year end to 1 November 2023.
  EXPECT_EQ(DebutPeriodeService("D1", EncodeDate(2024, 5, 20)), EncodeDate(2024, 3, 1));
  EXPECT_EQ(DebutPeriodeService("D1", EncodeDate(2024, 1, 10)), EncodeDate(2023, 11, 1));
  // Written directly because Banque sets no journal. Only this account has one: the statement of
  // the other account, which has no bank row, must be stored with an empty journal.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES (91, \"1\", \"D1\", "
      "\"Qonto\", \"16958\", \"00001\", \"11111111111\", \"QO\")",
      "DB_C_COMMUN");
  const auto mvt = [](const char* Date, int Deb, int Cre, const char* Lib, const char* Cpt, int SoldeD, int SoldeF) {
    TMouvementQonto m;
    m.DATE = Date;
    m.DEBIT = Currency::DepuisEntier(Deb);
    m.CREDIT = Currency::DepuisEntier(Cre);
    m.LIBELLE = Lib;
    m.LIBELLE_CPLT = "note";
    m.BQBAN = "16958";
    m.BQGUI = "00001";
    m.BQCPT = Cpt;
    m.SOLDE_DEBUT = Currency::DepuisEntier(SoldeD);
    m.SOLDE_FIN = Currency::DepuisEntier(SoldeF);
    return m;
  };
  // The balances are repeated on each movement and agree with the amounts: 100 - 12 + 50 = 138 for
  // the first account, 10 - 7 = 3 for the second. The result counts the statements, 2, not the 3
  // movements.
  const std::vector<TMouvementQonto> m = {mvt("02/04/2024", 12, 0, "CARTE", "11111111111", 100, 138),
                                          mvt("05/04/2024", 0, 50, "VIR", "11111111111", 100, 138),
                                          mvt("03/04/2024", 7, 0, "FRAIS", "22222222222", 10, 3)};
  EXPECT_EQ(EnregistrerMouvementsService(m), 2);
  EXPECT_EQ(Lignes("SELECT KEL_BQCPT, KEL_JNL, KEL_SLDD, KEL_SLDF, DOS_CODE, KEL_AVANC, KEL_TRANSFERT FROM KEL_BANQUE ORDER BY KEL_CODE",
                   "DB_C_COMPTA")
                .size(),
            2u);
  const std::vector<std::string> contenus = Lignes("SELECT KEL_CONTENU FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA");
  EXPECT_EQ(contenus[0], "05;020424;020424;CARTE;;0;0;12;0;;note;\r\n05;050424;050424;VIR;;0;0;0;50;;note;");
  EXPECT_EQ(contenus[1], "05;030424;030424;FRAIS;;0;0;7;0;;note;");
  EXPECT_EQ(Lignes("SELECT KEL_BQCPT, KEL_JNL, KEL_SLDD, KEL_SLDF, DOS_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"11111111111|QO|100|138|D1", "22222222222||10|3|D1"}));
  const std::vector<int32_t> codes = {std::stoi(Lignes("SELECT MIN(KEL_CODE) FROM KEL_BANQUE", "DB_C_COMPTA")[0])};
  // The period runs from the first to the last movement of that account, 2 to 5 April, not over
  // the whole month.
  EXPECT_EQ(DateReleve(codes[0], "KEL_PERD"), EncodeDate(2024, 4, 2));
  EXPECT_EQ(DateReleve(codes[0], "KEL_PERF"), EncodeDate(2024, 4, 5));
  // The latest end among the dossier's statements is 5 April, the other one ending on the 3rd, so
  // the next period starts on the 6th.
  EXPECT_EQ(DebutPeriodeService("D1", EncodeDate(2024, 5, 20)), EncodeDate(2024, 4, 6));
  // A ";" or a line break in the beneficiary or the note stays inside its field: the amounts keep their places.
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  TMouvementQonto b = mvt("08/04/2024", 12, 0, "DUPONT; SARL", "11111111111", 100, 88);
  b.LIBELLE_CPLT = "facture 12;\r\nmars";
  ASSERT_EQ(EnregistrerMouvementsService({b}), 1);
  const TStringList lignes = LignesMemo(Lignes("SELECT KEL_CONTENU FROM KEL_BANQUE", "DB_C_COMPTA").at(0));
  ASSERT_EQ(lignes.size(), 1u);
  // Reading the line back with the statement parser checks what matters: a separator left in a
  // text would shift the fields and put the debit of 12 elsewhere. The ";" became a space, hence
  // the two spaces in the label.
  const TLigneMemoReleve l = TLigneMemoReleve::Lire(lignes[0]);
  EXPECT_EQ(l.MontantDebit(), Currency::DepuisEntier(12));
  EXPECT_EQ(l.MontantCredit(), Currency());
  EXPECT_EQ(Trim(l.Libelle), "DUPONT  SARL");
}

}  // namespace
}  // namespace kel
