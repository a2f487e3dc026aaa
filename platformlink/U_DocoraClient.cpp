// The client dossier, its banks, exercises and the firm's recipients sent to the document management, and
// the push of a whole firm (see U_Docora.h).
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/KELDossier.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "foundation/KELCles.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_OutilsXML.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// Reads dossier, bank, exercise and recipient data from the databases and queues it in FActions as
// actions made of parameters and rubrics. CreerTousLesDossiers drives the whole: for each dossier
// it sets CodeDossier, loads the dossier or just its record, calls Initialiser, then
// SynchroniserDossier, and it executes the queue once after the last dossier. The builders rely on
// that shared state, namely CodeCabinet, CodeDossier and DossierOuvertGED, which must be set
// before they run. Problems collect in LstErreur, and DossierOK tells whether banks and exercises
// may follow the client action.
std::string EchapperClient(const std::string& Texte) { return RemplacerCaracteresReserves(Texte); }

// A zero or negative date stands for "no date" and gives an empty string.
std::string DateAAAAMMJJ(TDateTime Date) { return Date > 0 ? FormatDateTime("yyyymmdd", Date) : std::string(); }

// ADR_OGA_DATE: a date of the field, else a four-digit year (1 January), else nothing.
std::string DateOGAClient(const TField& Champ) {
  TDateTime date = 0;
  try {
    const std::string texte = Trim(Champ.AsString());
    int32_t annee = 0;
    // "30/12/1899" is how a zero TDateTime reads as text, so it counts as no date. A text such as
    // "2019" that VerifDate refuses takes the next branch and ends as "20190101".
    if (!texte.empty() && KELDateHeure::VerifDate(texte) && texte != "30/12/1899")
      date = Champ.AsDateTime();
    else if (texte.size() == 4 && TryStrToInt(texte, annee))
      date = EncodeDate(annee, 1, 1);
  } catch (const std::exception&) {
    // A value that cannot be converted leaves the rubric empty instead of losing the whole dossier
    // to an exception.
    date = 0;
  }
  return DateAAAAMMJJ(date);
}

}  // namespace

// Forcing wins over both tests. Otherwise vtmCreer is chosen once the firm passes
// CabinetAvecClientQuib or the loaded record has an ADR_CODE, so the common module must already
// hold the right dossier when this is called.
TValTypeMAJ TDocora::TypeMiseAJourClient(bool ForcerCreerModif) const {
  if (ForcerCreerModif) return vtmCreerModif;
  if (CabinetAvecClientQuib("") || !Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE).empty()) return vtmCreer;
  return vtmCreerModif;
}

// Fills the rows from the firms the connection authorises, then shows the dialog. Without a
// connection the dialog still opens, with no row and Selection at -1.
bool TFormListeSocieteQUIB::AfficherFeuille() {
  Lignes.clear();
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
  if (connexion && connexion->MySqlAccessible() && connexion->Connecter()) {
    // Firms with a blank accounting production code are left out of the choice.
    for (const TKELSociete& s : connexion->ListeCabinetsAutorises())
      if (!Trim(s.CodeProductionCompta).empty()) Lignes.push_back({s.Code, s.Nom});
  }
  Selection = Lignes.empty() ? -1 : 0;
  return KELModal::Executer(*this) == mrOk;
}

void TFormListeSocieteQUIB::BitBtnOKClick() {
  // The sign is tested before the cast, since -1 turned into size_t would become a huge index.
  if (Selection >= 0 && Selection < static_cast<int>(Lignes.size()))
    DataModuleBDDCompta().CodeSocieteQuib = Lignes[static_cast<size_t>(Selection)].Code;
}

// Builds the client action for CodeDossier and adds it to FActions. AvecBanque puts the main
// bank's details inside this action; callers that queue separate bank actions pass false.
void TDocora::AjouterActionClient(bool AvecBanque, bool ForcerCreerModif) {
  // Reset on each call, because SynchroniserDossier reads it right afterwards and must not see the
  // verdict on the previous dossier.
  DossierOK = true;
  auto action = std::make_unique<TAction>(aGererClient);
  action->AjouterParametre(TypeMiseAJourClient(ForcerCreerModif));
  // The choice is stored in the accounting module, so a run over many dossiers asks for the firm
  // once. Cancelling throws EAbort, which CreerTousLesDossiers lets through to stop the run.
  if (DataModuleBDDCompta().CodeSocieteQuib.empty()) {
    TFormListeSocieteQUIB choix;
    if (!choix.AfficherFeuille()) throw EAbort("Opération abandonnée");
  }
  action->AjouterRubrique("SOC_CODE", EchapperClient(DataModuleBDDCompta().CodeSocieteQuib));
  action->AjouterParametre("ADR_CODE", IdentifiantDossier());

  const KELValSQL& jet = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = " + jet.Texte(CodeCabinet) +
                         " AND DOS_CODE = " + jet.Texte(CodeDossier));
  // Three readers over the current row of q: s gives raw text, e the text with reserved characters
  // escaped, b01 a Boolean as "1" or "0". Use s when the value is to be joined or trimmed first,
  // and escape the result.
  const auto s = [&](const char* Champ) { return q->FieldByName(Champ).AsString(); };
  const auto e = [&](const char* Champ) { return EchapperClient(s(Champ)); };
  const auto b01 = [&](const char* Champ) { return std::string(q->FieldByName(Champ).AsBoolean() ? "1" : "0"); };

  const std::string messageGroupe = Format(
      "Le dossier mère du groupe TVA assujetti sur le dossier %s \r\nn'existe pas sur %s. La création/mise à jour "
      "du dossier est impossible.",
      CodeDossier, "Praxova");
  const std::string typeAU = s("DOS_TYPE_AU");
  // A dossier outside a VAT group sends the four rubrics with zeros and blanks instead of leaving
  // them out.
  if (typeAU == "N") {
    action->AjouterRubrique("ADR_I_TVA_GROUPE", "0");
    action->AjouterRubrique("ADR_ID_ASSUJETTI_TVA_GROUPE", "");
    action->AjouterRubrique("ADR_B_SORTIE_TVA_GROUPE", "0");
    action->AjouterRubrique("ADR_NUM_TVA_GROUPE", "");
  } else if (typeAU == "A") {
    action->AjouterRubrique("ADR_I_TVA_GROUPE", "2");
    action->AjouterRubrique("ADR_ID_ASSUJETTI_TVA_GROUPE", "");
    action->AjouterRubrique("ADR_B_SORTIE_TVA_GROUPE", "0");
    // The number is assembled from its parts: key "83" and SIREN "123456789" give "FR83123456789".
    action->AjouterRubrique("ADR_NUM_TVA_GROUPE", "FR" + s("DOS_CEE_AU") + s("DOS_SIREN_AU"));
  } else if (typeAU == "M") {
    // A member needs its head dossier: the head's ADR_CODE is read locally, then exchanged through
    // the connection for the AdrId that the rubric carries. An empty result means the head is
    // unknown there.
    std::string tete = KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "DOSSIER", "DOS_CODE", s("DOS_AU"), "ADR_CODE");
    if (!tete.empty()) {
      std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
      if (connexion && connexion->Connecter()) tete = connexion->GetDossier(tete).AdrId;
    }
    if (!tete.empty()) {
      action->AjouterRubrique("ADR_I_TVA_GROUPE", "1");
      action->AjouterRubrique("ADR_ID_ASSUJETTI_TVA_GROUPE", EchapperClient(tete));
      action->AjouterRubrique("ADR_B_SORTIE_TVA_GROUPE",
                              EchapperClient(KELValSQLJet::Instance().Booleen(q->FieldByName("DOS_SORTIE_AU").AsBoolean())));
      action->AjouterRubrique("ADR_NUM_TVA_GROUPE", "");
    } else {
      // Skips the identity, address and bank rubrics below, and in SynchroniserDossier the bank
      // and exercise actions as well.
      DossierOK = false;
      LstErreur.push_back(messageGroupe);
    }
  } else {
    LstErreur.push_back(messageGroupe);
  }

  if (DossierOK) {
    const std::string rs = s("DOS_RS");
    // The name is not left empty: without a company name, dossier 0042 is sent as "Dossier 0042".
    action->AjouterRubrique("ADR_NOM", rs.empty() ? "Dossier " + CodeDossier : EchapperClient(rs));
    action->AjouterRubrique("ADR_PRENOM", e("DOS_PRENOM"));
    action->AjouterRubrique("ADR_B_MORALE", b01("DOS_MORALE"));
    // The outer Trim removes the joining space when the street number or the street name is blank.
    action->AjouterRubrique("ADR_ADR1", EchapperClient(Trim(Trim(s("DOS_NUM_VOIE")) + " " + Trim(s("DOS_NAT_VOIE")))));
    action->AjouterRubrique("ADR_ADR2", e("DOS_HAMEAU"));
    action->AjouterRubrique("ADR_ADR3", e("DOS_CPLT"));
    action->AjouterRubrique("ADR_VILLE", e("DOS_BUREAU"));
    action->AjouterRubrique("ADR_INSEE_COMMUNE", e("DOS_INSEE"));
    action->AjouterRubrique("POSTAL_CODE", e("DOS_POSTAL"));
    action->AjouterRubrique("ADR_TEL1", e("DOS_TEL"));
    action->AjouterRubrique("ADR_TEL2", e("DOS_TEL2"));
    action->AjouterRubrique("ADR_FAX", e("DOS_FAX"));
    action->AjouterRubrique("ADR_EMAIL", e("DOS_ADR_EMAIL"));
    // The RTF is turned into plain text before escaping; the other way round, the escaping would
    // alter the RTF markup that the conversion has to read.
    action->AjouterRubrique("ADR_MEMO_1", EchapperClient(RTFEnTexte(KELMemo::Formater(s("DOS_OBS")))));
    action->AjouterRubrique("NAF_CODE", e("DOS_NAF"));
    action->AjouterRubrique("ADR_JUR_CODE_INSEE", e("STA_CODE"));
    action->AjouterRubrique("ADR_SIRET", EchapperClient(s("DOS_SIREN") + s("DOS_NIC")));
    action->AjouterRubrique("ADR_TYP_REG", e("PR_CODE"));
    action->AjouterRubrique("ADR_REG_FISCAL", e("DOS_REG_FISC"));
    // The stored value lacks its leading letter: "S" is sent as "IS".
    action->AjouterRubrique("ADR_IMPOSITION", EchapperClient("I" + s("DOS_IMP")));
    action->AjouterRubrique("ADR_FRP", e("DOS_FRP"));
    action->AjouterRubrique("ADR_CDI", e("DOS_CDI"));
    action->AjouterRubrique("ADR_INSP", e("DOS_INSP"));
    action->AjouterRubrique("ADR_TVA_REG", e("DOS_REG"));
    action->AjouterRubrique("ADR_PROFESSION", e("DOS_PROFESSION"));
    const std::string cee = Trim(s("DOS_CEE"));
    const std::string siren = Trim(s("DOS_SIREN"));
    // Built only from a two-character key and a nine-character SIREN; with another length an empty
    // rubric is sent in place of a partial number.
    action->AjouterRubrique("ADR_NUMTVA",
                            cee.size() == 2 && siren.size() == 9 ? EchapperClient("FR" + cee + siren) : std::string());
    action->AjouterRubrique("ADR_NUMCOMPTE", e("CPT_CODE"));
    const std::string titre = Trim(s("DOS_TITRE"));
    // Left out altogether when blank, unlike the neighbouring rubrics, which are sent empty.
    if (!titre.empty()) action->AjouterRubrique("TITRE_LIBELLE", EchapperClient(titre));
    const std::string groupe = Trim(s("DOS_GRP_TYPE"));
    // Tax group type: "R" gives 1, "M" gives 2 and "F" gives 3 with the code of its mother
    // dossier. The exit flag goes with "M" and "F"; other values send no group rubric.
    if (groupe == "R") {
      action->AjouterRubrique("ADR_I_TYPEINT_FISC", "1");
    } else if (groupe == "M") {
      action->AjouterRubrique("ADR_I_TYPEINT_FISC", "2");
      action->AjouterRubrique("ADR_B_SSF", b01("DOS_GRP_SORTIE"));
    } else if (groupe == "F") {
      action->AjouterRubrique("ADR_CODE_MERE", e("DOS_GRP_MERE"));
      action->AjouterRubrique("ADR_I_TYPEINT_FISC", "3");
      action->AjouterRubrique("ADR_B_SSF", b01("DOS_GRP_SORTIE"));
    }

    // A payroll-only dossier sends an empty accounting code. Otherwise the dossier is known to
    // accounting, and its payroll code is filled only while the payroll application is active.
    if (DossierPaieSeule()) {
      action->AjouterRubrique("ADR_DOSSCPTA", "");
      action->AjouterRubrique("ADR_DOSSPAIE", IdentifiantDossier());
    } else {
      action->AjouterRubrique("ADR_DOSSCPTA", IdentifiantDossier());
      action->AjouterRubrique("ADR_DOSSPAIE", AppliEnCours().count(aPaie) ? IdentifiantDossier() : std::string());
    }
    // PARAMETRE is read from the accounting module, so the accounting application must be active
    // and the dossier open. When the dossier is handled from its record alone, these rubrics are
    // not sent.
    if (AppliEnCours().count(aCompta) && DossierOuvertGED) {
      TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
      const auto p = [&](const char* Champ) { return EchapperClient(parametre->FieldByName(Champ).AsString()); };
      action->AjouterRubrique("ADR_OGA_NUMADHR", p("PAR_NUMADH"));
      action->AjouterRubrique("ADR_OGA_DATE", DateOGAClient(parametre->FieldByName("PAR_ID_OGA_ANNEE")));
      action->AjouterRubrique("ADR_CODE_OGA", p("PAR_ID_OGA"));
      action->AjouterRubrique("ADR_CODE_SIE", p("PAR_ID_CDI"));
      action->AjouterRubrique("ADR_CODE_CONSEIL", p("PAR_ID_CONSEIL"));
    }

    const int32_t bqe = q->FieldByName("BQE_CODE").AsInteger();
    // A bank code of 0 or less means the dossier has no main bank.
    if (AvecBanque && bqe > 0) {
      std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
          "DB_C_COMMUN", Format("SELECT * FROM BANQUE WHERE CAB_CODE = %s AND BQE_CODE = %d", jet.Texte(CodeCabinet), bqe));
      // The details are sent when the code designates exactly one bank; with no match or several,
      // the bank rubrics are left out.
      if (b->RecordCount() == 1) {
        const auto bs = [&](const char* Champ) { return b->FieldByName(Champ).AsString(); };
        const auto bdate = [&](const char* Champ) {
          // A null field is tested before its conversion, and both null and zero give an empty
          // rubric.
          const TDateTime d = b->FieldByName(Champ).IsNull() ? 0 : b->FieldByName(Champ).AsDateTime();
          return d != 0 ? EchapperClient(DateToStr(d)) : std::string();
        };
        // Bank, branch, account and computed key are separated by spaces here, while
        // AjouterActionsBanque joins the same parts with dots.
        action->AjouterRubrique("ADR_RIB", bs("BQE_ETAB") + " " + bs("BQE_GUICHET") + " " + bs("BQE_CPT") + " " +
                                               CalculerCleRIB(bs("BQE_ETAB"), bs("BQE_GUICHET"), bs("BQE_CPT")));
        action->AjouterRubrique("ADR_IBAN", EchapperClient(bs("BQE_IBAN")));
        action->AjouterRubrique("ADR_BIC", EchapperClient(bs("BQE_SWIFT")));
        // Shortened to 30 before escaping, so that the cut cannot fall inside an escape sequence.
        action->AjouterRubrique("ADR_NOMBANQ", EchapperClient(utf8::Debut(bs("BQE_LIB"), 30)));
        action->AjouterRubrique("ADR_AD1BANQ", EchapperClient(bs("BQE_NUM_VOIE") + " " + bs("BQE_NAT_VOIE")));
        action->AjouterRubrique("ADR_VILLBANQ", EchapperClient(bs("BQE_POSTAL") + " " + bs("BQE_BUREAU")));
        action->AjouterRubrique("RUM", EchapperClient(bs("BQE_RUM")));
        action->AjouterRubrique("DATE_RUM", bdate("BQE_DATE_RUM"));
        action->AjouterRubrique("DATE_FRST", bdate("BQE_DATE_FRST"));
      }
    }
  }
  // The action is handed over to FActions, so the local pointer is empty from here on.
  FActions.Ajouter(std::move(action));
}

// Queues one action per bank of CodeDossier, whereas AjouterActionClient can carry just the main
// one.
void TDocora::AjouterActionsBanque(bool ForcerCreerModif) {
  const TValTypeMAJ type = TypeMiseAJourClient(ForcerCreerModif);
  const KELValSQL& jet = KELValSQLJet::Instance();
  // Both tables have a BQE_CODE, hence the two aliases: one is the bank of the row, the other the
  // dossier's main bank. The join is on DOS_CODE alone, so the firm is filtered on both tables;
  // otherwise a dossier with the same code in another firm would duplicate the rows.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT BANQUE.BQE_CODE AS BQE_BANQUE, DOSSIER.BQE_CODE AS BQE_DOSSIER, BQE_ETAB, BQE_GUICHET, BQE_CPT, "
      "BQE_IBAN, BQE_LIB, BQE_DOM, BQE_NUM_VOIE, BQE_SWIFT, BQE_NAT_VOIE, BQE_HAMEAU, BQE_CPLT, BQE_POSTAL, "
      "BQE_BUREAU, BANQUE.DOS_CODE AS DOS_CODE, BQE_RUM, BQE_DATE_RUM, BQE_DATE_FRST FROM BANQUE INNER JOIN DOSSIER "
      "ON BANQUE.DOS_CODE = DOSSIER.DOS_CODE WHERE BANQUE.DOS_CODE = " +
          jet.Texte(CodeDossier) + " AND BANQUE.CAB_CODE = " + jet.Texte(CodeCabinet) +
          " AND DOSSIER.CAB_CODE = " + jet.Texte(CodeCabinet));
  for (q->First(); !q->Eof(); q->Next()) {
    const auto s = [&](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    const auto e = [&](const char* Champ) { return EchapperClient(s(Champ)); };
    const auto d = [&](const char* Champ) {
      return q->FieldByName(Champ).IsNull() ? std::string() : DateAAAAMMJJ(q->FieldByName(Champ).AsDateTime());
    };
    TAction& action = FActions.Ajouter(aBanque);
    action.AjouterParametre(type);
    action.AjouterParametre("ADR_CODE", s("DOS_CODE"));
    action.AjouterParametre("REL_RIB", EchapperClient(s("BQE_ETAB") + "." + s("BQE_GUICHET") + "." + s("BQE_CPT") + "." +
                                                      CalculerCleRIB(s("BQE_ETAB"), s("BQE_GUICHET"), s("BQE_CPT"))));
    action.AjouterParametre("REL_IBAN", e("BQE_IBAN"));
    action.AjouterParametre("REL_LIBELLE", e("BQE_LIB"));
    // A bank without a domiciliation is sent with its label in that place.
    action.AjouterParametre("BQ_CLT_DOMICILIATION", Trim(s("BQE_DOM")).empty() ? e("BQE_LIB") : e("BQE_DOM"));
    // "1" marks the bank whose code is the dossier's main one: with main bank 2, the row for bank
    // 2 gets "1" and the others "0".
    action.AjouterParametre("DEFAUT_B_BANQUE",
                            q->FieldByName("BQE_BANQUE").AsInteger() == q->FieldByName("BQE_DOSSIER").AsInteger() ? "1" : "0");
    action.AjouterRubrique("BQ_CLT_ADR1", EchapperClient(s("BQE_NUM_VOIE") + " " + s("BQE_NAT_VOIE")));
    action.AjouterRubrique("BQ_CLT_ADR2", e("BQE_HAMEAU"));
    action.AjouterRubrique("BQ_CLT_ADR3", e("BQE_CPLT"));
    action.AjouterRubrique("BQ_CLT_CP", e("BQE_POSTAL"));
    action.AjouterRubrique("BQ_CLT_VILLE", e("BQE_BUREAU"));
    action.AjouterRubrique("REL_BIC", e("BQE_SWIFT"));
    action.AjouterRubrique("RELTYPE_CODE", "");
    action.AjouterRubrique("RUM", e("BQE_RUM"));
    action.AjouterRubrique("DATE_RUM", d("BQE_DATE_RUM"));
    action.AjouterRubrique("DATE_FRST", d("BQE_DATE_FRST"));
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE BANQUE SET BQE_RECUP_QUIB = " + jet.Booleen(true) +
                                         " WHERE DOS_CODE = " + jet.Texte(CodeDossier));
}

// Queues the dossier's exercises from the oldest to the most recent, each naming the one before
// it. A payroll-only or unopened dossier sends the current exercise alone.
void TDocora::AjouterActionsExercice() {
  int dernier = tegN;
  int premier = tegN;
  if (!DossierPaieSeule() && DossierOuvertGED) {
    // Counts the consecutive earlier exercises that have an end date, nine at most; the first gap
    // ends the count, even if older ones exist.
    int k = 0;
    while (k < 9 && FinExerciceNMoins(k + 1) > 0) ++k;
    // The enumerators are used as numbers, rising towards the past: with three earlier exercises
    // dernier is 5. Reordering TExerciceGED would break both this sum and the loop below.
    dernier = 2 + k;
    premier = tegNP1;
  }
  // Year of the exercise queued just before. It starts empty, so the oldest exercise has no
  // predecessor.
  std::string precedent;
  // Goes down from the oldest to the latest because EXO_CODE_PRECEDENT needs the year of an
  // exercise already queued.
  for (int e = dernier; e >= premier; --e) {
    const TExerciceGED exercice = static_cast<TExerciceGED>(e);
    const TPeriode p = PeriodeExerciceGED(exercice);
    // A period lacking a start or an end is skipped, and precedent still points to the last
    // exercise that was queued.
    if (p.Deb <= 0 || p.Fin <= 0) continue;
    TAction& action = FActions.Ajouter(aExercice);
    action.AjouterParametre("ADR_CODE", IdentifiantDossier());
    action.AjouterParametre(vtmCreerModif);
    action.AjouterRubrique("EXO_DATE_DEB", DateAAAAMMJJ(p.Deb));
    action.AjouterRubrique("EXO_DATE_FIN", DateAAAAMMJJ(p.Fin));
    action.AjouterRubrique("EXO_B_COURANT", exercice == tegN ? "1" : "0");
    // The closing state is sent by accounting alone: the next exercise is open, earlier ones are
    // closed at their own end date, and the current one sends no closing rubric.
    if (AppliEnCours().count(aCompta)) {
      if (exercice == tegNP1) {
        action.AjouterRubrique("EXO_B_CLOTURE", "0");
      } else if (exercice != tegN) {
        action.AjouterRubrique("EXO_B_CLOTURE", "1");
        action.AjouterRubrique("EXO_DATE_CLOTURE", DateAAAAMMJJ(p.Fin));
      }
    }
    action.AjouterRubrique("EXO_CODE_PRECEDENT", precedent);
    // An exercise ending on 31/12/2021 leaves "2021" for the next one, named by the year of its
    // end.
    precedent = FormatDateTime("yyyy", p.Fin);
  }
}

// Queues the firm's outside recipients as client actions, told apart from dossiers by GENRE_CODE.
// CodeCabinet must be set before the call.
void TDocora::AjouterActionsDestinataires() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM DESTINATAIRE");
  // Same choice as TypeMiseAJourClient without the test on the dossier record, since recipients do
  // not depend on a dossier.
  const TValTypeMAJ type = CabinetAvecClientQuib("") ? vtmCreer : vtmCreerModif;
  for (q->First(); !q->Eof(); q->Next()) {
    const auto s = [&](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    const auto e = [&](const char* Champ) { return EchapperClient(s(Champ)); };
    const std::string genre = s("DEST_TYPE");
    // Translates the stored type: "CEC" becomes "CONF" and "OGA" becomes "CGA", while "SIE" and
    // "CAC" stay as they are. Another type gives a null code and the recipient is skipped.
    const char* code = genre == "CEC" ? "CONF" : genre == "OGA" ? "CGA" : genre == "SIE" ? "SIE" : genre == "CAC" ? "CAC" : nullptr;
    if (!code) continue;
    TAction& action = FActions.Ajouter(aGererClient);
    action.AjouterParametre(type);
    action.AjouterParametre("ADR_CODE", s("DEST_CODE"));
    action.AjouterRubrique("SOC_CODE", CodeCabinet);
    action.AjouterRubrique("ADR_NOM", s("DEST_LIB").empty() ? "Dossier " + s("DEST_CODE") : e("DEST_LIB"));
    action.AjouterRubrique("GENRE_CODE", code);
    action.AjouterRubrique("ADR_ADR1", EchapperClient(Trim(Trim(s("DEST_NUM_VOIE")) + " " + Trim(s("DEST_NOM_VOIE")))));
    action.AjouterRubrique("ADR_ADR2", e("DEST_CPLT"));
    action.AjouterRubrique("ADR_VILLE", e("DEST_VILLE"));
    action.AjouterRubrique("POSTAL_CODE", e("DEST_CP"));
    action.AjouterRubrique("ADR_TEL1", e("DEST_TEL"));
    action.AjouterRubrique("ADR_FAX", e("DEST_FAX"));
    action.AjouterRubrique("ADR_EMAIL", e("DEST_EMAIL"));
    action.AjouterRubrique("ADR_SIRET", s("DEST_SIREN") + s("DEST_NIC"));
    action.AjouterRubrique("ADR_NUMCOMPTE", s("DEST_CPT_CODE"));
  }
}

// Queues what one dossier needs, without executing it. The client action comes first, since the
// banks and exercises carry that client's code. DosCodeDonne, true when a single dossier was asked
// for, forces the create-or-modify type.
void TDocora::SynchroniserDossier(bool BqeSeules, bool DosCodeDonne) {
  if (BqeSeules) {
    // In banks-only mode no client action is queued, and the type is forced whatever DosCodeDonne
    // says.
    AjouterActionsBanque(true);
    return;
  }
  // The main bank is not repeated in the client action, because AjouterActionsBanque queues it
  // with the others.
  AjouterActionClient(false, DosCodeDonne);
  // DossierOK has just been set by the call above; a member whose VAT group head is unknown stops
  // here.
  if (DossierOK) {
    AjouterActionsBanque(DosCodeDonne);
    AjouterActionsExercice();
  }
}

// Handles one dossier when DosCode is given, or the whole firm when it is empty. Errors on a
// dossier are collected and the run goes on, whereas a cancellation by the user ends it before
// anything is executed.
void TDocora::CreerTousLesDossiers(bool OuvrirLesDossier, const std::string& DosCode, bool BqeSeules) {
  TStringList rapport, aCreerPaie, aCreerCompta, nonCrees;
  LstErreur.clear();
  FActions.Vider();
  // Set before the recipients and the query, which both use the firm's code.
  CodeCabinet = CodeCabinetEnCours();
  // A copy rather than a reference, so the set tested for each dossier stays that of the start
  // while dossiers open and close with a set of their own.
  const TAppli applis = AppliEnCours();
  const bool compta = applis.count(aCompta) > 0;
  const bool paie = applis.count(aPaie) > 0;
  if (!BqeSeules && compta) AjouterActionsDestinataires();

  const KELValSQL& jet = KELValSQLJet::Instance();
  std::string requete = "SELECT DOS_CODE, DOS_RS, DOS_APPLI, ADR_CODE, DOS_GRP_TYPE FROM DOSSIER WHERE CAB_CODE = " +
                        jet.Texte(CodeCabinet);
  if (!DosCode.empty()) requete += " AND DOS_CODE = " + jet.Texte(DosCode);
  // In descending order the group types come as R, M, then F, so a dossier that names its mother
  // is queued after the R and M ones.
  requete += " ORDER BY DOS_GRP_TYPE DESC, DOS_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", requete);
  rapport.push_back(Format("%d dossier(s) à traiter", q->RecordCount()));
  // The title goes in with the first line, so a list that is not empty holds one element more than
  // it has dossiers; the totals below subtract it.
  const auto ajouterA = [](TStringList& Liste, const char* Titre, const std::string& Ligne) {
    if (Liste.empty()) Liste.push_back(Titre);
    Liste.push_back(Ligne);
  };
  for (q->First(); !q->Eof(); q->Next()) {
    // Closes a dossier still open, be it the user's own on the first turn, before the shared state
    // moves to the next one.
    if (DossierOuvert()) FermerDossierGeneral(applis, false);
    CodeDossier = q->FieldByName("DOS_CODE").AsString();
    DossierOuvertGED = false;
    const std::string appli = q->FieldByName("DOS_APPLI").AsString();
    const std::string rs = q->FieldByName("DOS_RS").AsString();
    const std::string adrCode = Trim(q->FieldByName("ADR_CODE").AsString());
    // DOS_APPLI holds one letter per application: "CP" means both accounting and payroll.
    const bool aC = appli.find('C') != std::string::npos;
    const bool aP = appli.find('P') != std::string::npos;
    std::string base;
    TAppli appliBase;
    int32_t millesime = 0;
    // Payroll handles just the dossiers that accounting does not have; a dossier with both goes
    // through the accounting base.
    if (paie && !aC && aP) {
      const TServicesPaieGED& sp = ServicesPaieGED();
      const std::string rep = dal::Joindre(ParametrageCommun().RepPaie, NomRepertoireDossier(CodeCabinet, CodeDossier));
      // The payroll service may not be set; the year is then 0, base stays empty, and the dossier
      // is handled from its record.
      millesime = sp.DernierMillesimePaie ? sp.DernierMillesimePaie(rep) : 0;
      if (millesime > 0) base = dal::Joindre(rep, Format("D_Paie%d.mdb", millesime));
      appliBase = {aPaie};
    } else if (compta && aC) {
      base = dal::Joindre(dal::Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(CodeCabinet, CodeDossier)),
                          "D_Compta.mdb");
      appliBase = {aCompta};
    }
    const std::string ligne = CodeCabinet + " " + CodeDossier + " ";
    if (!appliBase.empty()) {
      // The base is opened on request and when its file exists. Otherwise the dossier still goes
      // out, from the common record alone, without what has to be read from an open base.
      if (OuvrirLesDossier && !base.empty() && KELFichier::Existe(base)) {
        try {
          // The payroll year is set before the opening, so that the opening works on the year
          // whose base was just found.
          if (millesime > 0 && ServicesPaieGED().DefinirMillesimePaie) ServicesPaieGED().DefinirMillesimePaie(millesime);
          OuvrirDossierGeneral(CodeDossier, appliBase, false, false, true, false, false);
          Initialiser();
          AdrCodeEnCours = adrCode;
          rapport.push_back(ligne + RSDossier);
          SynchroniserDossier(BqeSeules, !DosCode.empty());
          FermerDossierGeneral(appliBase, false);
        } catch (const EAbort&) {
          if (DossierOuvert()) FermerDossierGeneral(appliBase, false);
          throw;
        } catch (const std::exception& ex) {
          // "\r\n" is replaced before the lone "\n", so a line break becomes one space. The
          // message then stays on one line of the report.
          LstErreur.push_back(Format("%s: %s", CodeDossier,
                                     StringReplace(StringReplace(MessageException(ex), "\r\n", " ", rfReplaceAll), "\n",
                                                   " ", rfReplaceAll)));
          // The exception may come before or after the opening, hence the test.
          if (DossierOuvert()) FermerDossierGeneral(appliBase, false);
        }
      } else {
        // A dossier whose record cannot be read costs its own line, as one whose base cannot open.
        try {
          DataModuleBDDCommun().InitialiserDossier(CodeDossier, false);
          Initialiser();
          AdrCodeEnCours = adrCode;
          rapport.push_back(ligne + RSDossier);
          // Set again after Initialiser, so that SynchroniserDossier reads neither accounting
          // settings nor earlier exercises when no base is open.
          DossierOuvertGED = false;
          SynchroniserDossier(BqeSeules, !DosCode.empty());
        } catch (const EAbort&) {
          // The record is released here because the rethrow skips the call after the try; success
          // and ordinary errors share that later call.
          DataModuleBDDCommun().ReinitialiserDossier();
          throw;
        } catch (const std::exception& ex) {
          LstErreur.push_back(Format("%s: %s", CodeDossier,
                                     StringReplace(StringReplace(MessageException(ex), "\r\n", " ", rfReplaceAll), "\n",
                                                   " ", rfReplaceAll)));
        }
        DataModuleBDDCommun().ReinitialiserDossier();
      }
    } else if (compta && aP && !aC) {
      ajouterA(aCreerPaie,
               "Les dossiers suivants sont à créer à partir de la paie (dossiers activés en paie uniquement).",
               ligne + rs);
    } else if (paie && aC) {
      ajouterA(aCreerCompta,
               "Les dossiers suivants sont à créer à partir de la comptabilité (dossiers activés en paie et en "
               "comptabilité).",
               ligne + rs);
    } else {
      ajouterA(nonCrees,
               "Les dossiers suivants n'ont pas été créés (ils ne sont activés ni en comptabilité ni en paie).",
               ligne + rs);
    }
  }
  if (FActions.Count() == 0) return;
  // The closing action must stay last, after the actions of the whole run.
  FActions.Ajouter(aFermer);
  Executer(false);
  // The size is read before this line is added and still counts the opening line: three dossiers
  // make four lines, so 3 is reported.
  rapport.push_back(Format("%d dossier(s) traité(s).", static_cast<int>(rapport.size()) - 1));
  TListeErreurs fenetre;
  if (!LstErreur.empty()) {
    fenetre.Ajouter(Format("%d dossier(s) présentent des erreurs.", static_cast<int>(LstErreur.size())));
    for (const std::string& l : LstErreur) fenetre.Ajouter(l);
    fenetre.Ajouter("");
  }
  for (const std::string& l : rapport) fenetre.Ajouter(l);
  // The lists of dossiers left aside follow the report, each after a blank line and with its own
  // total.
  for (const TStringList* liste : {&aCreerPaie, &aCreerCompta, &nonCrees}) {
    if (liste->empty()) continue;
    fenetre.Ajouter("");
    for (const std::string& l : *liste) fenetre.Ajouter(l);
    fenetre.Ajouter(Format("%d dossiers.", static_cast<int>(liste->size()) - 1));
  }
  // Bank errors are detailed only for a run on one dossier.
  if (!DosCode.empty()) {
    for (const std::string& f : ListerReponses()) {
      const std::string texte = LireReponseGED(f);
      if (LireBaliseXML("ACTION", texte) != "BANQUE" || LireBaliseXML("RETOUR", texte) != "ERREUR") continue;
      const size_t pos = texte.find("</RETOUR>");
      // 9 is the length of "</RETOUR>". The message is the bare text after that tag, 100 bytes at
      // most, cut at the next "<": "</RETOUR>IBAN invalide<X>" gives "IBAN invalide".
      std::string suite = pos == std::string::npos ? std::string() : texte.substr(pos + 9, 100);
      suite = suite.substr(0, suite.find('<'));
      fenetre.Ajouter("Erreur " + LireBaliseXML("ACTION", texte) + ": " + suite);
    }
  }
  AfficherListeErreurs("Dossier(s) créé(s) dans Praxova", fenetre);
}

}  // namespace kel
