// What the assistant generator does with its pending content: the generation through the inner direct
// generator (replaced entries, review marks, extra-accounting values, annexes), the automatic generation and
// its result, the two error handlers, and the export to an interchange file.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Pending rows are read from the first base; entries, balance, journals and extra-accounting
// values go to the second; annexes and the generation mark go to the third. The transaction blocks
// opened below are on the accounting base, so a rollback there does not take back what was written
// to the other two.
constexpr const char* AliasTempGen = "DB_TEMP";
constexpr const char* AliasComptaGen = "DB_D_COMPTA";
constexpr const char* AliasRevisionGen = "DB_D_REVISION";

const KELValSQL& SqlGen() { return KELValSQLJet::Instance(); }

// One pending line as the generation reads it.
struct TLigneAGenerer {
  // The initial values match what LireLignes gives for a null column: -1 for no origin, rate 1.0,
  // date 0. The day is the exception, since a null day is read as 1.
  int32_t TmpCode = 0, Annee = 0, Mois = 0, Jour = 0, Origine = -1;
  std::string Journal, Reference, Piece, Facture, Libelle, Lettrage, Compte, TvaCode, Note, Ged;
  bool Extourne = false, LettrageNP1 = false, LettragePartiel = false;
  Currency Debit, Credit;
  double Taux = 1.0;
  TDateTime DateTva = 0, DateLettrage = 0;
};

// Condition goes into the SQL as it stands, so its callers build it from numbers and fixed texts.
// The order by TMP_CODE matters: callers take the entry's header from the first row and its last
// piece from the last one. The rows are copied out and the query is released on return, before a
// caller writes to the store.
std::vector<TLigneAGenerer> LireLignes(const std::string& Table, const std::string& Condition) {
  std::vector<TLigneAGenerer> lignes;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasTempGen, "SELECT * FROM " + Table + " WHERE " + Condition + " ORDER BY TMP_CODE");
  const auto date = [&](const char* Champ) {
    return q->FieldByName(Champ).IsNull() ? 0.0 : q->FieldByName(Champ).AsDateTime();
  };
  for (; !q->Eof(); q->Next()) {
    TLigneAGenerer l;
    l.TmpCode = q->FieldByName("TMP_CODE").AsInteger();
    l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
    l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
    // A null day becomes 1 but a stored 0 stays 0, which is why ControlerDatesEcritures applies
    // max(1, Jour) before it builds a date.
    l.Jour = q->FieldByName("LE_JOUR").IsNull() ? 1 : q->FieldByName("LE_JOUR").AsInteger();
    l.Origine = q->FieldByName("LE_ORIGINE").IsNull() ? -1 : q->FieldByName("LE_ORIGINE").AsInteger();
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    l.Reference = q->FieldByName("ECR_REF").AsString();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Facture = q->FieldByName("LE_FACTURE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Lettrage = q->FieldByName("LE_LET").AsString();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.TvaCode = q->FieldByName("TVA_CODE").AsString();
    l.Note = q->FieldByName("LE_NOTE").AsString();
    l.Ged = q->FieldByName("LE_GED").AsString();
    l.Extourne = q->FieldByName("ECR_EXT").AsBoolean();
    l.LettrageNP1 = q->FieldByName("LE_LETP1").AsBoolean();
    l.LettragePartiel = q->FieldByName("LE_LET_PARTIEL").AsBoolean();
    l.Debit = q->FieldByName("LE_DEB_ORG").AsCurrency();
    l.Credit = q->FieldByName("LE_CRE_ORG").AsCurrency();
    l.Taux = q->FieldByName("LE_TAUX").IsNull() ? 1.0 : q->FieldByName("LE_TAUX").AsFloat();
    l.DateTva = date("LE_DATE_TVA");
    l.DateLettrage = date("LE_DATE_LET");
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// The pending entries, by entry number, each with the reference of its first row.
std::vector<std::pair<int32_t, std::string>> EcrituresAGenerer(const std::string& Table) {
  std::vector<std::pair<int32_t, std::string>> ecritures;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTempGen, "SELECT DISTINCT NUM_ECR, ECR_REF FROM " + Table + " WHERE TYPE_EDITION = 'DETAIL' ORDER BY NUM_ECR");
  for (; !q->Eof(); q->Next())
    ecritures.emplace_back(q->FieldByName("NUM_ECR").AsInteger(), q->FieldByName("ECR_REF").AsString());
  return ecritures;
}

}  // namespace

// Hook that asks the user for the export file. ExporterIN calls it when it receives no path, and
// gives up without a message when the hook is not set or answers with an empty path.
std::function<std::string()> ChoisirFichierIN;

// ---- Error handlers ----------------------------------------------------------------------------------------

void TGenererEcritureAssistant::GestionMsgErreur(TErreurEcriture& ErreurEcriture) {
  struct TRegle {
    const char* Texte;
    // True makes the error a mere warning: the text is kept and the code is reset to eeOk.
    bool Efface;
  };
  static const std::map<TErreurEcriture, TRegle> regles = {
      {eeFichier, {"Erreur lors de l'écriture sur disque !", false}},
      {eeJnlACptC, {"Compte client dans un journal d'achat!", true}},
      {eeJnlVCptF, {"Compte fournisseur dans un journal de vente!", true}},
      {eeJnlAFournCre0, {"Journal d'achat avec crédit du compte fournisseur à 0!", true}},
      {eeJnlTCltCre0, {"Journal de trésorerie avec crédit du compte client à 0!", true}},
      {eeJnlVCltDeb0, {"Journal de vente avec débit du compte client à 0!", true}},
      {eeJnlTFournDeb0, {"Journal de trésorerie avec débit du compte fournisseur à 0!", true}},
      {eeDebDifCre, {"Débit différent du crédit !", false}},
      {eeTVASupHT, {"TVA supérieure au hors taxe!", true}},
      {eeInfDateDebEx, {"La date du passage d'écriture ne peut pas être inférieure à la date de début d'exercice!", true}},
      {eeInfDateEdDef, {"La date de l'écriture ne peut être inférieure à la date d'édition définitive!", false}},
      {eeSupNp1, {"Passage d'écriture supérieure à N+1 interdite!", false}},
      {eeSupN, {"Passage d'écriture en N+1!", true}},
      {eeDateIncorrecte, {"Date incorrecte !", false}},
      {eeEcritureVierge, {"L'écriture ne comporte aucune ligne !", false}},
      {eeColInterdit, {"Saisie d'un collectif interdite !", false}},
      {eeCptCodeNonTrouve, {"Compte non créé !", false}},
      {eeEcritureBloquee, {"Ecriture bloquée !", false}},
      {eeJournalBloque, {"Journal bloqué !", false}},
      {eeEcritureValidee, {"Ecriture validée !", false}},
      {eeCptSurpervise, {"Compte supervisé mais collaborateur non superviseur!", false}},
  };
  const auto it = regles.find(ErreurEcriture);
  if (it == regles.end()) return;
  if (GenererEcriture->ListMsgGen != nullptr) GenererEcriture->ListMsgGen->push_back(it->second.Texte);
  if (it->second.Efface) ErreurEcriture = eeOk;
}

// Default handler. A passage into N+1 is accepted without a word, where GestionMsgErreur would
// note it. For other errors the entry is cancelled, then an interactive run is stopped by an
// exception, while an automatic run only collects texts and leaves the error code set for the
// inner generator.
void TGenererEcritureAssistant::ErreurEcritureDefaut(TErreurEcriture& ErreurEcriture) {
  if (ErreurEcriture == eeSupN) {
    ErreurEcriture = eeOk;
    return;
  }
  if (GenerationAuto) {
    std::string message;
    ObtenirMessageErreurEcriture(ErreurEcriture, nullptr, message);
    if (!ListeErreur) ListeErreur = std::make_unique<std::vector<std::string>>();
    if (!message.empty()) ListeErreur->push_back(message);
  } else {
    AfficherErreurEcriture(ErreurEcriture);
  }
  if (ErreurEcriture == eeOk) return;
  // The cancellation comes before the exception, because once it is thrown the control goes
  // straight up through GenererUneEcriture and GenererDansAttente to Generer, which raises it
  // again after closing the window.
  GenererEcriture->Annuler();
  if (GenerationAuto) {
    // ListeErreur is known to exist here: the branch above created it under the same
    // GenerationAuto flag.
    ListeErreur->push_back("Traitement interrompu !");
    return;
  }
  throw EGestion("Traitement interrompu !");
}

// ---- Generation --------------------------------------------------------------------------------------------

// Reports a refusal of the generation when the caller asked for messages: into ListeErreur in an automatic
// run, else in a box.
void TGenererEcritureAssistant::SignalerRefus(const std::string& Message, bool Avertissement) {
  // A generation without preview outside an unattended run tells its refusal in the messages of its result.
  if (!GenerationAuto && GenererEcriture->ListMsgGen != nullptr) {
    GenererEcriture->ListMsgGen->push_back(Message);
    return;
  }
  if (!FMessageErreur) return;
  if (GenerationAuto) {
    if (!ListeErreur) ListeErreur = std::make_unique<std::vector<std::string>>();
    ListeErreur->push_back(Message);
    return;
  }
  KelMessageDlg::Afficher(Message, Avertissement ? mtWarning : mtInformation, mbOKSeul);
}

// Runs before the entries are read for generation, since it may rewrite the account codes of the
// pending rows. It returns false to stop the whole generation: on a supervised account, or when
// the user declines the replacement of accounts absent from the reference plan. When the control
// is inactive, neither check is made.
bool TGenererEcritureAssistant::ControlerComptes() {
  if (!ControleComptesActif()) return true;
  // Year and month come from the object, not from the pending rows; GenererUneEcriture sets them
  // only later. The fallbacks 2000 and January merely give DaysInAMonth valid arguments, as
  // finMois is 0 for an invalid period. For February 2023 the result is 28 days and finMois is
  // 28/02/2023.
  const int jours = DaysInAMonth(Annee >= 1 ? Annee : 2000, Mois >= 1 && Mois <= 12 ? Mois : 1);
  const TDateTime finMois = (Annee >= 1 && Mois >= 1 && Mois <= 12) ? EncodeDate(Annee, Mois, jours) : 0;
  // Supervision blocks the generation only when the revision date has reached the end of the
  // month. With a year ending 31/12/2023, a revision date of 31/03/2024 and the month January
  // 2024, the test passes and, as 31/01/2024 is after the year end, the N+1 mark of the account is
  // the one looked at.
  const bool revisionApres = DateRevision() >= finMois;
  std::vector<std::string> horsPlan;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTempGen, "SELECT DISTINCT CPT_CODE FROM " + NomTableTmp() + " WHERE TYPE_EDITION = 'DETAIL'");
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    if (revisionApres) {
      const bool supervise = finMois <= FinExercice() ? CompteSupervise(compte) : CompteSuperviseNp1(compte);
      if (supervise) {
        SignalerRefus("Vous ne pouvez pas générer cette écriture car un compte est supervisé !", true);
        return false;
      }
    }
    // Accounts outside the plan are gathered rather than replaced at once, so that the user
    // answers a single question covering the full list, and a refusal leaves the pending rows
    // untouched.
    if (!CompteDansPlanReference(compte, false)) horsPlan.push_back(compte);
  }
  if (horsPlan.empty()) return true;
  const std::string remplacant = CompleterZerosCompte("471");
  std::string liste;
  // The opening quote comes with the separator and the closing one with the account: 401A and 607B
  // give "401A", "607B".
  for (const std::string& c : horsPlan) liste += (liste.empty() ? "\"" : ", \"") + c + "\"";
  const std::vector<std::string> lignes = {
      Format("Le ou les comptes ci-dessous ne sont pas présents dans le plan de référence \"%s\" !",
             PlanReferenceDossier()),
      Format("Ils vont être remplacés par le compte %s.", remplacant), liste, "", "Voulez-vous continuer ?"};
  // Without preview nobody can answer, so the replacement is accepted in advance. The texts still
  // reach the result, minus the last two lines, which are the blank one and the question.
  bool continuer = FGenAuto;
  if (FGenAuto) {
    if (GenererEcriture->ListMsgGen != nullptr)
      GenererEcriture->ListMsgGen->insert(GenererEcriture->ListMsgGen->end(), lignes.begin(), lignes.end() - 2);
  } else {
    // The error-list window with its Continue button; OK means go on.
    TFormIntErreurs fenetre;
    fenetre.Caption = "Avertissements - Voulez-vous continuer ?";
    fenetre.BoutonContinuer = true;
    for (const std::string& l : lignes) fenetre.Liste().Ajouter(l);
    continuer = fenetre.AfficherModal() == mrOk;
  }
  if (!continuer) return false;
  // From here on the pending detail rows carry the replacement account, and LireLignes will return
  // it for the generation and for an export alike.
  for (const std::string& c : horsPlan)
    ExecuterTemp(Format("UPDATE %s SET CPT_CODE = %s WHERE CPT_CODE = %s AND TYPE_EDITION = 'DETAIL'", NomTableTmp(),
                        SqlGen().Texte(remplacant), SqlGen().Texte(c)));
  return true;
}

// Checks the pending entries without writing anything, so that a refusal costs nothing. Each entry
// is judged on the date of its first row. An entry with no valid date is passed over here and left
// to the inner generator.
bool TGenererEcritureAssistant::ControlerDatesEcritures() {
  const TDateTime editionDefinitive = DateEditionDefinitive();
  for (const auto& [numero, reference] : EcrituresAGenerer(NomTableTmp())) {
    const std::vector<TLigneAGenerer> lignes =
        LireLignes(NomTableTmp(), Format("NUM_ECR = %d AND TYPE_EDITION = 'DETAIL'", numero));
    if (lignes.empty()) continue;
    const TLigneAGenerer& p = lignes.front();
    TDateTime date = 0;
    if (!TryEncodeDate(p.Annee, p.Mois, std::max(1, p.Jour), date)) continue;
    // The limit day itself is refused: with a definitive edition on 31/03, an entry of 31/03 stops
    // the generation and one of 01/04 passes. A limit of 0 means that none is set. The journal
    // block below follows the same rule.
    if (editionDefinitive != 0 && date <= editionDefinitive) {
      SignalerRefus("Impossible de générer l'écriture car sa date est inférieure à celle de l'édition définitive !",
                    false);
      return false;
    }
    const TDateTime blocage = DateBlocageJournal(p.Journal);
    if (blocage != 0 && date <= blocage) {
      SignalerRefus("Impossible de générer l'écriture, le journal est bloqué !", false);
      return false;
    }
  }
  return true;
}

// Tells whether an earlier entry may be deleted by this generation. Its date is taken from its
// latest day. While the revision date lies within the year, any dated entry qualifies; once it is
// past the year end, only entries after that end do. With a year end of 31/12/2023 and a revision
// date of 31/03/2024, an entry of 31/12/2023 is kept and one of 01/01/2024 is replaced.
bool TGenererEcritureAssistant::EcritureARemplacer(int32_t EcrCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasComptaGen, Format("SELECT E.ECR_ANNEE, E.ECR_MOIS, MAX(L.LE_JOUR) AS JOUR FROM ECRITURE AS E INNER JOIN "
                             "LIGNE_ECRITURE AS L ON E.ECR_CODE = L.ECR_CODE WHERE E.ECR_CODE = %d GROUP BY "
                             "E.ECR_ANNEE, E.ECR_MOIS",
                             EcrCode));
  // An entry that no longer exists, or has no line, yields no row because of the inner join and
  // the grouping. It is then treated as not replaceable.
  if (q->Eof() || q->FieldByName("JOUR").IsNull()) return false;
  TDateTime date = 0;
  if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                     std::max(1, q->FieldByName("JOUR").AsInteger()), date))
    return false;
  return DateRevision() <= FinExercice() || date > FinExercice();
}

// Must run before the earlier entry is deleted, because it reads that entry's lines. For the
// accounts bearing a review or supervision mark, it keeps the marks and the entry's debit and
// credit totals, which RestaurerMarquesRevision later compares with the new entry.
void TGenererEcritureAssistant::MemoriserMarquesRevision(int32_t EcrCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasComptaGen,
      Format("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, B.COL_CODE_REV, B.COL_CODE_SUP, B.BAL_REV, "
             "B.COL_CODE_REV_NP1, B.COL_CODE_SUP_NP1, B.BAL_REV_NP1 FROM LIGNE_ECRITURE AS L INNER JOIN BALANCE AS B "
             "ON L.CPT_CODE = B.CPT_CODE WHERE L.ECR_CODE = %d AND ((B.COL_CODE_REV <> '') OR (B.COL_CODE_SUP <> '') "
             "OR (B.COL_CODE_REV_NP1 <> '') OR (B.COL_CODE_SUP_NP1 <> ''))",
             EcrCode));
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    const std::string cle = " WHERE COMPTE_STOCK = " + SqlGen().Texte(compte);
    // The marks are stored once per account, with amounts at 0; the update that follows adds the
    // line's amounts in either case. Two debit lines of 100 and 50 on one account thus leave one
    // row with DEBIT 150.
    if (KELBdd::CompterNbEnregRequete(AliasTempGen, "SELECT COMPTE_STOCK FROM TMP_COMPTE_REV_STOCK" + cle) == 0) {
      const auto t = [&](const char* Champ) { return SqlGen().Texte(q->FieldByName(Champ).AsString()); };
      ExecuterTemp(Format("INSERT INTO TMP_COMPTE_REV_STOCK (COMPTE_STOCK, REV, SUPER, COCHE_REV, REV_NP1, SUPER_NP1, "
                          "COCHE_REV_NP1, DEBIT, CREDIT) VALUES (%s, %s, %s, %s, %s, %s, %s, 0, 0)",
                          SqlGen().Texte(compte), t("COL_CODE_REV"), t("COL_CODE_SUP"), t("BAL_REV"),
                          t("COL_CODE_REV_NP1"), t("COL_CODE_SUP_NP1"), t("BAL_REV_NP1")));
    }
    ExecuterTemp(Format("UPDATE TMP_COMPTE_REV_STOCK SET DEBIT = DEBIT + %s, CREDIT = CREDIT + %s",
                        KELValSQL::Monnaie(q->FieldByName("LE_DEB_PIV").AsCurrency()),
                        KELValSQL::Monnaie(q->FieldByName("LE_CRE_PIV").AsCurrency())) +
                 cle);
  }
}

// Gives an account its marks back only when the new entry moves it by exactly the same debit and
// credit totals as those stored. A stored debit of 150 is matched by new lines of 100 and 50, but
// not by a total of 160: the account has then changed and must be reviewed again.
void TGenererEcritureAssistant::RestaurerMarquesRevision(int32_t EcrCode) {
  std::map<std::string, std::pair<Currency, Currency>> sommes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasComptaGen, Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", EcrCode));
    for (; !q->Eof(); q->Next()) {
      auto& s = sommes[q->FieldByName("CPT_CODE").AsString()];
      s.first += q->FieldByName("LE_DEB_PIV").AsCurrency();
      s.second += q->FieldByName("LE_CRE_PIV").AsCurrency();
    }
  }
  // The updates are prepared first, so that no block is opened when there is nothing to restore.
  // They are then written together: a failure cancels the whole set and goes on to the caller.
  std::vector<std::string> miseAJour;
  std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(AliasTempGen, "SELECT * FROM TMP_COMPTE_REV_STOCK");
  for (; !r->Eof(); r->Next()) {
    const std::string compte = r->FieldByName("COMPTE_STOCK").AsString();
    const auto it = sommes.find(compte);
    if (it == sommes.end() || it->second.first != r->FieldByName("DEBIT").AsCurrency() ||
        it->second.second != r->FieldByName("CREDIT").AsCurrency())
      continue;
    const auto t = [&](const char* Champ) { return SqlGen().Texte(r->FieldByName(Champ).AsString()); };
    miseAJour.push_back(Format("UPDATE BALANCE SET COL_CODE_REV = %s, COL_CODE_SUP = %s, BAL_REV = %s, "
                               "COL_CODE_REV_NP1 = %s, COL_CODE_SUP_NP1 = %s, BAL_REV_NP1 = %s WHERE CPT_CODE = %s",
                               t("REV"), t("SUPER"), t("COCHE_REV"), t("REV_NP1"), t("SUPER_NP1"), t("COCHE_REV_NP1"),
                               SqlGen().Texte(compte)));
  }
  if (miseAJour.empty()) return;
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  base.DebutBlocTransactionnel(false);
  try {
    for (const std::string& m : miseAJour) KELBdd::ExecuterSQL(AliasComptaGen, m);
  } catch (...) {
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
}

// Stores one pending entry and returns its ECR_CODE, or -1 when it has no rows or is refused. The
// first row supplies the header. The header fields are also left in the object's members, and
// CodeAssistant relies on the Reference found there after the run.
int32_t TGenererEcritureAssistant::GenererUneEcriture(int32_t NumEcr) {
  const std::vector<TLigneAGenerer> lignes =
      LireLignes(NomTableTmp(), Format("NUM_ECR = %d AND TYPE_EDITION = 'DETAIL'", NumEcr));
  if (lignes.empty()) return -1;
  const TLigneAGenerer& p = lignes.front();
  Annee = p.Annee;
  Mois = p.Mois;
  Journal = p.Journal;
  Extourne = p.Extourne;
  Reference = p.Reference;
  TexteAttente("Génération des écritures... ");
  TGenererEcriture& g = *GenererEcriture;
  if (g.InitEcriture(Annee, static_cast<uint8_t>(Mois), Monnaie, Journal, Extourne, Reference, "",
                     TStatutEcriture::tseSaisie, -1, 0) != eeOk)
    return -1;
  for (const TLigneAGenerer& l : lignes) {
    AvancerAttente("Génération de l'écriture " + l.Compte);
    int32_t nbAnalytique = 0;
    // An allocation already prepared for the line switches off the inner generator's own analytic
    // entry, and its rows are added below. Without one, that entry is switched on. This has to be
    // set before AjouterLigne and anew for each line, since one line may have an allocation and
    // the next none.
    if (FGererAnalytique) {
      nbAnalytique = KELBdd::CompterNbEnregRequete(
          AliasTempGen, Format("SELECT TEA_CODE FROM %s WHERE TMP_CODE = %d", NomTableAnalytique(), l.TmpCode));
      g.AfficherSaisieAna = nbAnalytique == 0;
      g.SetAnalytique(nbAnalytique == 0);
    }
    // A refused line is skipped along with its analytic rows and its callback, and the loop
    // continues. It is for Valider to accept or refuse the entry made of the remaining lines.
    if (g.AjouterLigne(static_cast<uint8_t>(l.Jour), l.Piece, l.Facture, l.Libelle, l.Lettrage, l.LettrageNP1, 0, 0,
                       l.Debit, l.Credit, l.Compte, 0, 0, 0, 0, 'R', l.TvaCode, Currency(), " ", "", l.Ged, l.Taux,
                       l.DateTva, l.Note, l.LettragePartiel, "", "", Currency(), "", l.DateLettrage, "",
                       l.Origine) != eeOk)
      continue;
    if (FGererAnalytique && nbAnalytique > 0) {
      std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
          AliasTempGen, Format("SELECT * FROM %s WHERE TMP_CODE = %d ORDER BY TEA_CODE", NomTableAnalytique(), l.TmpCode));
      // The line just accepted is the last one, at index count minus 1. The loop position would
      // not do, because refused lines do not count: if the second of three rows is refused, the
      // third has index 1.
      for (; !a->Eof(); a->Next())
        g.AjouterAnalytique(g.GetNbLignes() - 1, a->FieldByName("TEA_N1").AsString(),
                            a->FieldByName("TEA_N2").AsString(), a->FieldByName("TEA_N3").AsString(), "",
                            a->FieldByName("TEA_DEB").AsCurrency(), a->FieldByName("TEA_CRE").AsCurrency(), false,
                            Currency(), Currency());
    }
    if (SurApresAjouterLigne) {
      const TLigneEcriture derniere = g.LLignes(g.GetNbLignes() - 1);
      SurApresAjouterLigne(g.GetEcriture().ECR_CODE, derniere.LE_CODE, derniere.CPT_CODE, Journal, Monnaie);
    }
  }
  if (g.Valider(true) != eeOk) {
    // The direct generator stores the lines as they come: an entry it refuses must not stay behind half
    // stored (the default error handler has already cancelled it, the automatic one has not).
    const int32_t tenue = g.GetEcriture().ECR_CODE;
    if (tenue > 0 && KELBdd::CompterNbEnregRequete(
                         AliasComptaGen, Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", tenue)) > 0)
      g.Annuler();
    return -1;
  }
  // The number is read after Valider has succeeded, and the two updates below depend on that. The
  // journal's last piece comes from the last pending row in TMP_CODE order.
  const int32_t code = g.DerNumEcrValidee();
  KELBdd::ExecuterSQL(AliasComptaGen, Format("UPDATE ECRITURE SET ECR_EIC = -1 WHERE ECR_CODE = %d", code));
  KELBdd::ExecuterSQL(AliasComptaGen, Format("UPDATE JOURNAL SET JNL_DER_PIECE = %s WHERE JNL_CODE = %s",
                                             SqlGen().Texte(lignes.back().Piece),
                                             SqlGen().Texte(lignes.back().Journal)));
  return code;
}

// Only notes what is to be replaced; nothing is deleted yet. Successive calls add up until
// GenererExtraComptables or SupprimerExtraComptablesRemplaces uses the lists and empties them.
void TGenererEcritureAssistant::RemplacerExtraComptables(const std::vector<std::string>& Prefixes, const std::vector<std::string>& Codes) {
  FExtraPrefixesRemplaces.insert(FExtraPrefixesRemplaces.end(), Prefixes.begin(), Prefixes.end());
  FExtraCodesRemplaces.insert(FExtraCodesRemplaces.end(), Codes.begin(), Codes.end());
}

// Builds the SQL form of the replacement lists: prefix AB and code XY1 give EC_CODE LIKE 'AB%' OR
// EC_CODE = 'XY1'. With no prefix and no code the result is empty, and callers must then skip the
// DELETE. An empty prefix would match any code, so none should be registered.
std::string TGenererEcritureAssistant::ConditionExtraRemplaces() const {
  std::string condition;
  for (const std::string& p : FExtraPrefixesRemplaces)
    condition += (condition.empty() ? "" : " OR ") + std::string("EC_CODE LIKE ") + SqlGen().Texte(p + "%");
  for (const std::string& c : FExtraCodesRemplaces)
    condition += (condition.empty() ? "" : " OR ") + std::string("EC_CODE = ") + SqlGen().Texte(c);
  return condition;
}

// In-memory counterpart of ConditionExtraRemplaces. The two must select the same codes: a code
// deleted by the SQL but not recognised here would be looked up in the store while its deletion
// may still be pending.
bool TGenererEcritureAssistant::ExtraRemplace(const std::string& Code) const {
  for (const std::string& p : FExtraPrefixesRemplaces)
    if (Code.compare(0, p.size(), p) == 0) return true;
  return std::find(FExtraCodesRemplaces.begin(), FExtraCodesRemplaces.end(), Code) != FExtraCodesRemplaces.end();
}

void TGenererEcritureAssistant::SupprimerExtraComptablesRemplaces() {
  // The condition is built before the lists are emptied. As they are emptied before the deletion,
  // a failure here leaves nothing noted for a later generation to delete.
  const std::string condition = ConditionExtraRemplaces();
  FExtraPrefixesRemplaces.clear();
  FExtraCodesRemplaces.clear();
  if (condition.empty()) return;
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  base.DebutBlocTransactionnel(false);
  try {
    KELBdd::ExecuterSQL(AliasComptaGen, "DELETE FROM EXTRA_COMPTABLE WHERE " + condition);
  } catch (...) {
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
  if (TKELTable* extraDossier = DataModuleBDDCompta().TableEXTRA_COMPTABLE(); extraDossier != nullptr)
    KELBdd::RafraichirTables({extraDossier});
}

// Replaces and writes the extra-accounting values in one block. The result tells whether values
// were pending, not whether rows were deleted: a run that only removes replaced codes ends with
// FExtraAGen false.
bool TGenererEcritureAssistant::GenererExtraComptables() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTempGen, "SELECT * FROM " + NomTableTmp() + " WHERE TYPE_EDITION = 'EXTRA_COMPTABLE' ORDER BY TMP_CODE");
  const std::string remplaces = ConditionExtraRemplaces();
  if (q->Eof() && remplaces.empty()) return false;
  TexteAttente("Génération des extra-comptables");
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  base.DebutBlocTransactionnel(false);
  try {
    // The rows replaced go in the same write as their successors; a successor of a replaced code is a new row
    // (once per code and month), not looked for: a server may hold the block's deletion back until its end.
    if (!remplaces.empty()) KELBdd::ExecuterSQL(AliasComptaGen, "DELETE FROM EXTRA_COMPTABLE WHERE " + remplaces);
    std::set<std::pair<std::string, int32_t>> crees;
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("EC_CODE").AsString();
      AvancerAttente(Format("Génération de l'extra-comptable %s", code));
      const int32_t mois = q->FieldByName("EC_MOIS").AsInteger();
      const std::string cle = Format(" WHERE EC_CODE = %s AND EC_MOIS = %d", SqlGen().Texte(code), mois);
      // For a replaced code, insert().second is true only the first time a code and month pair is
      // met. Two pending rows for code A1 and month 3 therefore create one row, which the second
      // then updates. For other codes the table decides whether a row must be created.
      const bool nouvelle = ExtraRemplace(code) ? crees.insert({code, mois}).second
                                                : KELBdd::CompterNbEnregRequete(AliasComptaGen, "SELECT EC_CODE FROM EXTRA_COMPTABLE" + cle) == 0;
      if (nouvelle)
        KELBdd::ExecuterSQL(AliasComptaGen, Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES (%s, %d)",
                                                   SqlGen().Texte(code), mois));
      std::string affectations = "EC_REPRISE = " + SqlGen().Booleen(q->FieldByName("EC_REPRISE").AsBoolean());
      // The label has three cases: the special two-byte value empties the stored label, a blank
      // one leaves it unchanged, and anything else replaces it.
      const std::string libelle = q->FieldByName("EC_LIB").AsString();
      if (libelle == "\xC3\xBF") affectations += ", EC_LIB = ''";
      else if (!Trim(libelle).empty()) affectations += ", EC_LIB = " + SqlGen().Texte(libelle);
      // A null value is left out of the update, so an existing row keeps what it had in that
      // column. A pending 0 is written as 0.
      for (int i = 0; i <= 10; ++i) {
        const std::string champ = Format("EC_V%d", i);
        if (!q->FieldByName(champ).IsNull())
          affectations += ", " + champ + " = " + KELValSQL::Monnaie(q->FieldByName(champ).AsCurrency());
      }
      KELBdd::ExecuterSQL(AliasComptaGen, "UPDATE EXTRA_COMPTABLE SET " + affectations + cle);
    }
  } catch (...) {
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
  // The lists are emptied only after the block has ended. If a write fails they are still filled,
  // and another attempt will delete the same codes.
  FExtraPrefixesRemplaces.clear();
  FExtraCodesRemplaces.clear();
  return FExtraAGen;
}

// Replaces the annex rows: first the deletion by assistant code, with or without reference, then
// the insertion of the pending rows. If the current period has no pending row, nothing is deleted
// either, and the existing annexes stay.
void TGenererEcritureAssistant::GenererAnnexes(const std::set<std::string>& ReferencesRefusees) {
  const std::string periode = " WHERE CAO_NP1 = " + SqlGen().Booleen(RevisionApresFinExercice());
  if (KELBdd::CompterNbEnregRequete(AliasTempGen, "SELECT CAO_CODE FROM TMP_CENTRAL_ANNEXE_ORI" + periode) == 0) return;
  TexteAttente("Génération des annexes");
  // After a refused entry the annexes go by reference, only for the references stored: the earlier entries that
  // stay keep their annex rows, and a refused entry gets none.
  const bool parReference = FSupAnnexeParRef || !ReferencesRefusees.empty();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasTempGen, parReference ? "SELECT DISTINCT CODE_ORI, ECR_REF FROM TMP_CENTRAL_ANNEXE_ORI"
                                   : "SELECT DISTINCT CODE_ORI FROM TMP_CENTRAL_ANNEXE_ORI");
    for (; !q->Eof(); q->Next()) {
      // Without the split by reference an empty text is passed on. It cannot be mistaken for a
      // refused reference, because parReference is true as soon as one entry has been refused.
      const std::string reference = parReference ? q->FieldByName("ECR_REF").AsString() : std::string();
      if (ReferencesRefusees.count(reference) != 0) continue;
      SupprimerAnnexesAssistant(static_cast<TCodeORI>(q->FieldByName("CODE_ORI").AsInteger()), reference);
    }
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasTempGen, "SELECT * FROM TMP_CENTRAL_ANNEXE_ORI ORDER BY CODE_ORI, CAO_CODE");
  // Dates are written as a DATESERIAL call, so that the regional order of day and month plays no
  // part: 31/12/2023 becomes DATESERIAL(2023, 12, 31). A null date is written as NULL.
  const auto date = [&](const char* Champ) {
    if (q->FieldByName(Champ).IsNull()) return std::string("NULL");
    int a = 0, m = 0, j = 0;
    DecodeDate(q->FieldByName(Champ).AsDateTime(), a, m, j);
    return Format("DATESERIAL(%d, %d, %d)", a, m, j);
  };
  for (; !q->Eof(); q->Next()) {
    AvancerAttente("Génération des annexes");
    // Same filter as for the deletion above. Inserting rows for a refused reference, whose old
    // rows were kept, would double them.
    if (ReferencesRefusees.count(q->FieldByName("ECR_REF").AsString()) != 0) continue;
    std::string libelle = q->FieldByName("CAO_LIB").AsString();
    libelle.erase(std::remove(libelle.begin(), libelle.end(), '?'), libelle.end());
    KELBdd::ExecuterSQL(
        AliasRevisionGen,
        Format("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_LIB, CAO_MT, CAO_DEDUCT, CAO_ANNEXE, CAO_DATE_DEB, CAO_DATE_FIN, "
               "CODE_ORI, CPT_CODE, ECR_REF, CAO_NP1) VALUES (%s, %s, %s, %d, %s, %s, %d, %s, %s, %s)",
               SqlGen().Texte(libelle), KELValSQL::Monnaie(q->FieldByName("CAO_MT").AsCurrency()),
               SqlGen().Booleen(q->FieldByName("CAO_DEDUCT").AsBoolean()), q->FieldByName("CAO_ANNEXE").AsInteger(),
               date("CAO_DATE_DEB"), date("CAO_DATE_FIN"), q->FieldByName("CODE_ORI").AsInteger(),
               SqlGen().Texte(q->FieldByName("CPT_CODE").AsString()), SqlGen().Texte(q->FieldByName("ECR_REF").AsString()),
               SqlGen().Booleen(q->FieldByName("CAO_NP1").AsBoolean())));
  }
}

// The window exists only during Generer or ExporterIN; outside them FAttente is null and the
// progress calls do nothing.
void TGenererEcritureAssistant::TexteAttente(const std::string& Texte) {
  if (FAttente != nullptr) FAttente->SetTexte(Texte);
}

void TGenererEcritureAssistant::AvancerAttente(const std::string& Texte) {
  if (FAttente == nullptr) return;
  FAttente->SetPosition(FAttente->Position() + 1);
  FAttente->SetTexte(Texte);
}

// Entry point of a generation. It makes sure the pending table exists, since the run reads it, and
// then executes GenererDansAttente inside the waiting window. The outcome is left in FTransfert,
// FEcrAGen and FExtraAGen rather than returned.
void TGenererEcritureAssistant::Generer(bool MessageErreur) {
  FMessageErreur = MessageErreur;
  if (GenerationAuto && !ListeErreur) ListeErreur = std::make_unique<std::vector<std::string>>();
  if (!TableTmpCree && !KELBdd::ExisteTable(AliasTempGen, NomTableTmp())) CreerTableTemporaire();

  TAttente attente("AttenteGenerer");
  attente.SetValeurMax(NombreEcriture() + NombreExtraComptable() +
                       KELBdd::CompterNbEnregRequete(AliasTempGen,
                                                     "SELECT CAO_CODE FROM TMP_CENTRAL_ANNEXE_ORI WHERE CAO_NP1 = " +
                                                         SqlGen().Booleen(RevisionApresFinExercice())));
  attente.SetPosition(0);
  attente.SetTexte("Génération des écritures...");
  // The failure goes to the caller as it was raised ("Traitement interrompu !" among them), once the window
  // is closed, rather than as the window's own report.
  std::exception_ptr echec;
  attente.SurTraitement = [&](TAttente* Sender) {
    FAttente = Sender;
    try {
      GenererDansAttente();
    } catch (...) {
      echec = std::current_exception();
    }
    // Reached after a failure too, since the catch block does not rethrow. Without it FAttente
    // would keep pointing to a window destroyed at the end of Generer.
    FAttente = nullptr;
  };
  attente.Executer();
  if (echec) std::rethrow_exception(echec);
}

// The order is what protects the earlier generation: checks first, then the marks of the entries
// to be replaced, then deletion and storage reference by reference, then balance, marks,
// extra-accounting values and annexes. An early return leaves FTransfert false.
void TGenererEcritureAssistant::GenererDansAttente() {
  FEcrAGen = NombreEcriture() > 0;
  static const std::set<std::string> avecAna67 = {"RFAR", "RSDC", "RSDF", "RCCA", "RPCA",
                                                  "RCAP", "RPAR", "RFAE", "RCRB", "RLOF"};
  GenererEcriture->CreationCpt67AvecAna = FGererAnalytique && avecAna67.count(FFctCode) > 0;
  if (FEcrAGen && !ControlerComptes()) {
    FTransfert = false;
    return;
  }
  FExtraAGen = NombreExtraComptable() > 0;
  // MemoriserMarquesRevision adds to the rows it finds, so totals left by a previous run would
  // spoil the comparison made on restoring.
  ExecuterTemp("DELETE FROM TMP_COMPTE_REV_STOCK");
  // Every pending entry is checked against the closed periods before anything is deleted: a refusal met
  // half-way would leave the earlier generation deleted and the new one incomplete.
  if (FEcrAGen && !ControlerDatesEcritures()) {
    FTransfert = false;
    return;
  }

  // The entries this generation replaces. Each one goes in the same level of the store transaction as the
  // first new entry of its reference: when the inner generator refuses that entry, the level is undone and the
  // earlier entry stays where it was. Those whose reference no new entry carries are deleted once every new
  // entry is stored, so that a refusal never leaves an earlier generation deleted with nothing in its place.
  std::vector<TEcritureRemplacee> remplacees;
  // The single entry number joins the list only if it is not there yet; otherwise the same entry
  // would be handled twice and its amounts counted double in the stored marks. -1 means that there
  // is none.
  if (NumeroEcritureEuro != -1) {
    const std::string code = std::to_string(NumeroEcritureEuro);
    if (std::find(ListeNumEcr.begin(), ListeNumEcr.end(), code) == ListeNumEcr.end()) {
      ListeNumEcr.push_back(code);
      std::sort(ListeNumEcr.begin(), ListeNumEcr.end());
    }
  }
  for (const std::string& texte : ListeNumEcr) {
    int64_t code = 0;
    if (!TryStrToInt64(texte, code)) continue;
    // The member serves as a working variable in this loop. Its starting value is already in the
    // list, and it receives the last new code after the storage.
    NumeroEcritureEuro = static_cast<int32_t>(code);
    if (!EcritureARemplacer(NumeroEcritureEuro)) continue;
    MemoriserMarquesRevision(NumeroEcritureEuro);
    TEcritureRemplacee r;
    r.Ancienne = NumeroEcritureEuro;
    r.Reference = KELBdd::RecupererValeurChampStr(AliasComptaGen, "ECRITURE", "ECR_CODE", texte, "ECR_REF");
    remplacees.push_back(r);
  }
  // Traitee is set even if the deletion is refused, so that it is not tried again for another
  // entry. Supprimee records a real deletion and is required before marks are handed to a
  // successor.
  const auto supprimer = [](TEcritureRemplacee& R) {
    R.Supprimee = SupprimerEcriture(R.Ancienne, false, false, nullptr, true, true, true, false) == eeOk;
    R.Traitee = true;
  };

  // The entries, one after the other; an entry the inner generator refuses is not stored.
  int32_t dernier = -1;
  bool stockee = false;
  bool refusee = false;
  std::set<std::string> referencesRefusees;
  TKELDataBase& compta = DataModuleBDDCompta().DatabaseD_COMPTA();
  for (const auto& [numero, reference] : EcrituresAGenerer(NomTableTmp())) {
    // Pointers into remplacees stay valid because the vector no longer grows at this point. An
    // entry without reference claims no earlier entry; it is stored without touching them.
    std::vector<TEcritureRemplacee*> anciennes;
    if (!reference.empty())
      for (TEcritureRemplacee& r : remplacees)
        if (!r.Traitee && r.Reference == reference) anciennes.push_back(&r);
    std::optional<TTransactionEcriture> niveau;
    // A transaction level is opened only when there is an earlier entry to replace. Otherwise the
    // optional stays empty, and annulable is false with nothing to delete.
    if (!anciennes.empty()) niveau.emplace(compta);
    // A store without transactions (the remote service, a connection not kept) cannot undo a deletion: there the
    // earlier entries go only once the new one is stored, so that a refusal leaves them where they were.
    const bool annulable = niveau && niveau->Ouverte();
    try {
      if (annulable)
        for (TEcritureRemplacee* r : anciennes) supprimer(*r);
      dernier = GenererUneEcriture(numero);
    } catch (...) {
      // The entry left half-way ("Traitement interrompu !") goes with the level, the balance movements the
      // inner generator still holds for it too.
      if (niveau && niveau->Ouverte()) GenererEcriture->AbandonnerTransactionEcriture();
      throw;
    }
    if (dernier <= 0) {
      refusee = true;
      referencesRefusees.insert(reference);
      // Undone with the level, or never deleted, the earlier entries are still there for the next entry of
      // their reference.
      if (annulable) {
        niveau->Annuler();
        for (TEcritureRemplacee* r : anciennes) r->Supprimee = r->Traitee = false;
      }
      continue;
    }
    // Without a usable transaction the deletion waits until here, where the new entry is known to
    // be stored. When annulable is true it was already done before the generation and must not be
    // repeated.
    if (!annulable)
      for (TEcritureRemplacee* r : anciennes) supprimer(*r);
    if (niveau) niveau->Valider();
    stockee = true;
    if (reference.empty()) continue;
    // The new code is given to one replaced entry and the search stops there. The stored marks are
    // kept per account, so one restoration for the new entry is enough.
    for (TEcritureRemplacee& r : remplacees)
      if (r.Supprimee && r.Reference == reference) {
        r.EcrCode = dernier;
        break;
      }
  }
  // Reached with entries still untreated when no new entry carries their reference. A single
  // refusal in the run is enough to keep them all.
  if (!refusee)
    for (TEcritureRemplacee& r : remplacees)
      if (!r.Traitee) supprimer(r);
  // Serves the mode where the balance is not updated entry by entry. The service in use has
  // priority over the local rebuild. The marks are restored afterwards, because they are written
  // to the BALANCE rows themselves.
  if (FMajBalanceUniquementEnFin && stockee) {
    if (const TServicesCompta services = ServicesComptaEnCours(); services.CreerBalance) services.CreerBalance();
    else TMajBalance(AliasComptaGen).CreerBalance();
  }
  // Holds the code of the last entry tried, or -1 if that one was refused or none was pending. The
  // result computed below requires it to be above 0.
  NumeroEcritureEuro = dernier;

  // Only replaced entries that received a new code take part. An entry that was deleted without a
  // successor has EcrCode unset, and its accounts do not get their marks back.
  if (KELBdd::CompterNbEnregTable(AliasTempGen, "TMP_COMPTE_REV_STOCK") > 0)
    for (const TEcritureRemplacee& r : remplacees)
      if (r.EcrCode > 0) RestaurerMarquesRevision(r.EcrCode);

  const bool extra = GenererExtraComptables();
  if (TKELTable* extraDossier = DataModuleBDDCompta().TableEXTRA_COMPTABLE(); extraDossier != nullptr)
    KELBdd::RafraichirTables({extraDossier});
  GenererAnnexes(referencesRefusees);

  std::string message;
  // When both kinds were pending, both must have succeeded for FTransfert to be true. Otherwise
  // the method ends below without a message and without marking the generation.
  if (FEcrAGen && FExtraAGen) {
    FTransfert = NumeroEcritureEuro > 0 && extra;
    message = "Génération des écritures et des extra-comptables terminée.";
  } else if (FEcrAGen) {
    FTransfert = NumeroEcritureEuro > 0;
    message = "Génération des écritures terminée.";
  } else if (FExtraAGen) {
    FTransfert = extra;
    message = "Génération des extra-comptables terminée.";
  } else {
    FTransfert = false;
  }
  if (!FTransfert) return;
  if (AfficherMessageTermine) KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  else KELLog::Signaler(message);
  // The revision application, when installed, follows the generations.
  if (ApplisInstallees().count(aORI) != 0) MarquerGeneration();
}

// An explicit FCodeORI wins. Otherwise the part of each table reference before the star is
// compared with Reference: ABC*1 gives ABC, which equals ABC in the first loop and is found within
// ABC2023 in the second. Two separate loops let an exact match win over a partial one placed
// earlier in the table. 0 means that nothing matched.
int32_t TGenererEcritureAssistant::CodeAssistant() const {
  if (FCodeORI != 0) return FCodeORI;
  const auto prefixe = [](const std::string& RefEcr) { return RefEcr.substr(0, RefEcr.find('*')); };
  // Assistants without reference match nothing.
  for (const TEnregORI& e : TableORI())
    if (!prefixe(e.RefEcr).empty() && prefixe(e.RefEcr) == Reference) return static_cast<int32_t>(e.Code);
  for (const TEnregORI& e : TableORI())
    if (!prefixe(e.RefEcr).empty() && Reference.find(prefixe(e.RefEcr)) != std::string::npos)
      return static_cast<int32_t>(e.Code);
  return 0;
}

// Records who generated and when, and clears the visa, which concerned the previous generation.
// Floor drops the time of day, so 45000.75 is stored as 45000. This is an update only: if no
// control row exists for the assistant and period, nothing is recorded.
void TGenererEcritureAssistant::MarquerGeneration() {
  KELBdd::ExecuterSQL(AliasRevisionGen,
                      Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = %s, COG_DATE_GEN = %s, COG_COLLAB_VISA = '', "
                             "COG_DATE_VISA = 0 WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = %s",
                             SqlGen().Texte(CodeCollaborateur()), SqlGen().LaDate(std::floor(Now())), CodeAssistant(),
                             SqlGen().Booleen(FinExercice() >= DateRevision())));
}

std::unique_ptr<TORIGenRetour> TGenererEcritureAssistant::GenererAutoOuMessage(bool Generer, bool SaisieAnaAuto,
                                                                               const std::string& SansGeneration) {
  if (!Generer) {
    auto retour = std::make_unique<TORIGenRetour>(true);
    if (!SansGeneration.empty()) retour->ListMsgGen->push_back(SansGeneration);
    return retour;
  }
  // Set before the run because it sends refusals and default-handler errors to ListeErreur.
  // GestionMsgErreur writes to ListMsgGen instead, hence the merge below, which puts the run's own
  // messages first and those of ListeErreur after them.
  GenerationAuto = true;
  std::unique_ptr<TORIGenRetour> retour = GenererSansPrevisualisation(SaisieAnaAuto);
  if (ListeErreur) {
    if (!retour->ListMsgGen) retour->ListMsgGen = std::make_unique<std::vector<std::string>>();
    for (const std::string& m : *ListeErreur) retour->ListMsgGen->push_back(m);
  }
  return retour;
}

// Runs a generation without windows to answer and returns its messages and outcome. With nothing
// to generate it returns early, before any setting is changed. Otherwise the settings and the
// error handler installed here stay in place after the call.
std::unique_ptr<TORIGenRetour> TGenererEcritureAssistant::GenererSansPrevisualisation(bool SaisieAnaAuto) {
  auto retour = std::make_unique<TORIGenRetour>(false);
  if (NombreEcritureAGenerer() == 0) {
    retour->ListMsgGen = std::make_unique<std::vector<std::string>>();
    retour->ListMsgGen->push_back("Il n'y a pas d'écriture à générer !");
    return retour;
  }
  AfficherMessageTermine = false;
  FGenAuto = true;
  auto messages = std::make_unique<std::vector<std::string>>();
  TGenererEcriture& g = *GenererEcriture;
  // The inner generator only borrows this pointer; the list belongs to this method and then to the
  // result.
  g.ListMsgGen = messages.get();
  g.GenCompteAuto = true;
  g.SaisieAnaAuto = SaisieAnaAuto;
  g.SetMethodeErreurEcriture([this](TErreurEcriture& e) { GestionMsgErreur(e); });
  // Takes the borrowed pointer back on every way out, an exception included. It is declared after
  // the list and therefore destroyed before it, so the generator never keeps a pointer to a freed
  // list.
  struct TRendreListe {
    TGenererEcriture& G;
    ~TRendreListe() { G.ListMsgGen = nullptr; }
  } rendre{g};
  Generer(GenerationAuto);
  // The list is handed over after Generer has finished writing to it. Moving the unique_ptr does
  // not move the vector, so the generator's pointer remains valid until the guard clears it.
  retour->ListMsgGen = std::move(messages);
  retour->Generee = FTransfert;
  retour->GenerationExtraComptable = FExtraAGen;
  retour->GenerationEcriture = FEcrAGen;
  return retour;
}

// ---- Export --------------------------------------------------------------------------------------------------

void TGenererEcritureAssistant::ExporterIN(const std::string& Fichier) {
  std::string chemin = Fichier;
  if (chemin.empty()) {
    if (!ChoisirFichierIN) return;
    chemin = ChoisirFichierIN();
    if (chemin.empty()) return;
  }
  TAttente attente("AttenteExporter");
  attente.SetPosition(0);
  attente.SetValeurMax(NombreEcriture());
  attente.SetTexte("Traitement en cours...");
  std::exception_ptr echec;
  attente.SurTraitement = [&](TAttente* Sender) {
    FAttente = Sender;
    try {
      TGenererEcriture g;
      g.SetMethodeErreurEcriture([this](TErreurEcriture& e) { ErreurEcritureDefaut(e); });
      // The path must be set before the first InitEcriture, since it is what directs this
      // generator to a file.
      g.FichierIN = chemin;
      for (const auto& [numero, reference] : EcrituresAGenerer(NomTableTmp())) {
        const std::vector<TLigneAGenerer> lignes =
            LireLignes(NomTableTmp(), Format("NUM_ECR = %d AND TYPE_EDITION = 'DETAIL'", numero));
        if (lignes.empty()) continue;
        TexteAttente(Format("Création du fichier In. %d", numero));
        const TLigneAGenerer& p = lignes.front();
        if (g.InitEcriture(p.Annee, static_cast<uint8_t>(p.Mois), Monnaie, p.Journal, p.Extourne, p.Reference, "",
                           TStatutEcriture::tseSaisie, 0, 0) != eeOk)
          continue;
        for (const TLigneAGenerer& l : lignes) {
          AvancerAttente("Création du fichier In. " + l.Compte);
          // The export passes fewer data than GenererUneEcriture: no VAT code or VAT date, no
          // note, no attached document, rate 1.0, origin -1, no partial lettering, no lettering
          // date and no analytic rows. A field added to the generation is therefore not exported
          // unless it is added here as well.
          g.AjouterLigne(static_cast<uint8_t>(l.Jour), l.Piece, l.Facture, l.Libelle, l.Lettrage, l.LettrageNP1, 0, 0,
                         l.Debit, l.Credit, l.Compte, 0, 0, 0, 0, 'R', "", Currency(), " ", "", "", 1.0, 0, "", false,
                         "", "", Currency(), "", 0, "", -1);
        }
        g.Valider(true);
      }
    } catch (...) {
      echec = std::current_exception();
    }
    FAttente = nullptr;
  };
  attente.Executer();
  if (echec) std::rethrow_exception(echec);
}

}  // namespace kel
