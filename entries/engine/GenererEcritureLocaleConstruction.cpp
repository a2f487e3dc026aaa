// The synchronised generator's building of an entry: the header row and line rows in the local tables, the
// children of a line in memory, the renumbering of the lines before a hand-over, the balance movements and
// the statements queued for the web copy of the dossier (codes still to come written as markers).
#include <cmath>
#include <utility>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// TDateTime counts days with the time of day as the fraction, so the floor keeps the date alone:
// 45000.75 becomes 45000.
TDateTime AujourdHuiLocal() { return std::floor(Now()); }

// A text for the web copy: the direct generator's form.
std::string TexteCopieWeb(const std::string& Texte) { return TGenererEcriture::TexteWeb(Texte); }

// A date literal of the web copy's engine, without leading zeros.
std::string DateLitteraleWeb(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("DATE('%d-%d-%d')", a, m, j);
}

}  // namespace

// ---- Header ---------------------------------------------------------------------------------------------------

TErreurEcriture TGenererEcritureLocale::EcrireEnteteEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                             const std::string& JnlCode, bool EcrExt,
                                                             const std::string& EcrRef, const std::string& EcrGed,
                                                             bool ControlerLaDate, TStatutEcriture EcrStatut,
                                                             bool NouvelleEntete, int32_t EcrEic,
                                                             int32_t EcrTypFacture) {
  // The work goes in a fixed order: date checks, header row, header record, web statement, then
  // the change of FEcriture. A refused date returns before any row, balance movement or statement
  // exists. An export skips the checks, the row, the balances and the web statement and only
  // changes the header in memory.
  TErreurEcriture resultat = eeOk;
  if (!GetExportIN() && ControlerLaDate) {
    const bool moisValide = EcrMois >= 1 && EcrMois <= 12 && EcrAnnee > 0;
    // An invalid month never reaches DaysInAMonth or EncodeDate. The day falls back to 31 and
    // ControlerDate is left to judge the period.
    const int dernier = moisValide ? DaysInAMonth(EcrAnnee, EcrMois) : 31;
    if (moisValide && !JnlCode.empty()) {
      const TDateTime blocage = DateBlocageJournal(JnlCode);
      // Zero means no blocking date. The journal refuses the month only when the blocking date
      // covers its last day: blocked to 31 March, it refuses March; blocked to 15 March, it passes
      // this test and goes on to ControlerDate.
      if (blocage != 0 && blocage >= EncodeDate(EcrAnnee, EcrMois, dernier)) resultat = eeJournalBloque;
    }
    if (resultat == eeOk) {
      resultat = ControlerDate(1, EcrMois, static_cast<uint16_t>(EcrAnnee), JnlCode);
      // The month may begin before the exercise or in the closed period and still end inside.
      if (resultat == eeInfDateDebEx || resultat == eeInfDateEdDef)
        resultat = ControlerDate(static_cast<uint16_t>(dernier), EcrMois, static_cast<uint16_t>(EcrAnnee), "");
    }
    if (resultat != eeOk) SignalerErreurEcriture(resultat);
    if (resultat != eeOk) return resultat;
  }

  const TDateTime aujourdhui = AujourdHuiLocal();
  // Kept outside the try block because the balance transfer has two halves: the withdrawal inside
  // it and the return at the very end, once FEcriture holds the new period.
  bool changementPeriode = false;
  if (!GetExportIN()) {
    // Shared by creation and change. It ends with Post, so the caller must first have put the
    // table in Append or Edit.
    const auto renseigner = [&](TMemTable& Entete) {
      const std::string collaborateur = CodeCollaborateur();
      if (NouvelleEntete) Entete.FieldByName("ECR_CODE").SetAsInteger(EcrCodeMinimum);
      Entete.FieldByName("ECR_ANNEE").SetAsInteger(EcrAnnee);
      Entete.FieldByName("ECR_MOIS").SetAsInteger(EcrMois);
      Entete.FieldByName("ECR_MON").SetAsString(std::string(1, EcrMon));
      Entete.FieldByName("ECR_EXT").SetAsBoolean(EcrExt);
      Entete.FieldByName("ECR_REF").SetAsString(EcrRef);
      Entete.FieldByName("JNL_CODE").SetAsString(JnlCode);
      Entete.FieldByName("ECR_GED").SetAsString(EcrGed);
      Entete.FieldByName("ECR_COL_SAI").SetAsString(collaborateur);
      Entete.FieldByName("ECR_DATE_SAI").SetAsDateTime(aujourdhui);
      Entete.FieldByName("ECR_EIC").SetAsInteger(EcrEic);
      Entete.FieldByName("ECR_TYPE_FACT").SetAsInteger(EcrTypFacture);
      // The origin fields and the status are written at creation only; a later change renews
      // ECR_COL_SAI and ECR_DATE_SAI and leaves these as they were.
      if (NouvelleEntete) {
        Entete.FieldByName("ECR_COL_ORG").SetAsString(collaborateur);
        Entete.FieldByName("ECR_DATE_ORG").SetAsDateTime(aujourdhui);
        Entete.FieldByName("ECR_STATUT").SetAsInteger(static_cast<int32_t>(EcrStatut));
        if (DataModuleBDDCommun().ModeAccesClient()) Entete.FieldByName("ECR_IVOLTA").SetAsDateTime(aujourdhui);
      }
      Entete.Post();
    };
    // A failure here is shown and the header still changes in memory: the entry's rows are checked again
    // when it is validated.
    try {
      TMemTable& entete = *FTableEcritureLocal;
      if (NouvelleEntete) {
        // Local codes run downwards, and the step comes before renseigner because that lambda
        // writes EcrCodeMinimum into the row. From -4, the new header takes -5.
        --EcrCodeMinimum;
        entete.Append();
        renseigner(entete);
        FEcriture.ECR_CODE = EcrCodeMinimum;
      } else {
        // The period must be compared, and the old movements withdrawn, while FEcriture still
        // holds the old year and month: ReporterBalanceLignes dates its movements from FEcriture.
        changementPeriode = TGenererEcriture::ChangementPeriode(FEcriture, EcrAnnee, EcrMois);
        if (changementPeriode) ReporterBalanceLignes(-1);
        if (!PositionnerEnteteLocale(FEcriture.ECR_CODE))
          throw EGestion(Format("Ecriture %d non trouvée !", FEcriture.ECR_CODE));
        entete.Edit();
        // The journal has to be read before renseigner overwrites JNL_CODE. ModifierEnregLigne
        // later hands this earlier journal to PreparerModificationLigne.
        JnlOrg = entete.FieldByName("JNL_CODE").AsString();
        renseigner(entete);
      }
    } catch (const std::exception& e) {
      // Takes the table out of its append or edit state, so that a half-filled row is not left
      // pending for the next operation.
      if (FTableEcritureLocal->State() != dsBrowse) FTableEcritureLocal->Cancel();
      KelMessageDlg::Afficher(NomClasseException(e) + " Erreur : " + MessageException(e), mtError, mbOKSeul);
    }
  }

  TEcriture entete = EnteteEcriture(FEcriture.ECR_CODE, EcrAnnee, EcrMois, EcrMon, JnlCode, EcrExt, EcrRef, EcrGed,
                                    EcrTypFacture, aujourdhui);
  // The server code is carried over only while the web copy is connected; otherwise the header
  // holds 0.
  entete.ECR_CODE_MYSQL = TGenererEcriture::WebCopieConnectee() ? FEcriture.ECR_CODE_MYSQL : 0;
  entete.ECR_STATUT = EcrStatut;
  entete.ECR_EIC = EcrEic;
  entete.ECR_DATE_IMPORT = 0;
  if (TGenererEcriture::WebCopieConnectee() && !GetExportIN()) {
    // Three cases: a known entry already in the web copy gets an UPDATE; a new one, or a known one
    // that is absent there but not deleted, gets an INSERT; a known one that was deleted there
    // gets no statement.
    if (!NouvelleEntete && GetEcrIVoltaExiste()) {
      AjouterModificationEnteteWeb(entete);
    } else if (NouvelleEntete || !GetEcrIVoltaSupprime()) {
      AjouterCreationEnteteWeb(entete, DataModuleBDDCommun().ModeAccesClient());
      // The insert is now queued, so the entry counts as present in the web copy and must not be
      // queued for creation a second time.
      FEcrIVoltaExiste = true;
      FInitIVolta = true;
    }
  }
  AffecterEcriture(entete);
  // Must follow AffecterEcriture: the same lines are now added back under the new year and month,
  // which balances the withdrawal made above.
  if (!GetExportIN() && changementPeriode) ReporterBalanceLignes(+1);
  return resultat;
}

// Queues one movement per line for the period held in FEcriture: a negative Facteur withdraws the
// amounts, any other adds them. The amounts and days come from the local rows, and ListeLigneEcr
// only supplies the line codes.
void TGenererEcritureLocale::ReporterBalanceLignes(int32_t Facteur) {
  TMemTable& t = *FTableLigneEcritureLocal;
  const int jours = FEcriture.ECR_ANNEE > 0 && FEcriture.ECR_MOIS >= 1 && FEcriture.ECR_MOIS <= 12
                        ? DaysInAMonth(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS)
                        : 31;
  for (const TLigneEcriture& ligne : ListeLigneEcr) {
    if (!PositionnerLigneLocale(ligne.LE_CODE)) {
      // With balances being kept, a missing row would leave them wrong, so the transfer stops.
      // During the withdrawal EcrireEnteteEcriture catches and shows this exception; during the
      // return it passes up to the caller. Without balance updating the line is skipped.
      if (FMAJBalance) throw EGestion(Format("Ligne écriture %d non trouvée !", ligne.LE_CODE));
      continue;
    }
    int jour = t.FieldByName("LE_JOUR").AsInteger();
    // A day that the month lacks is brought back to its last day, in the row as well as in the
    // movement. A line of 31 January moved to April becomes 30 April; without this EncodeDate
    // would be given an impossible date.
    if (jour > jours) {
      jour = jours;
      t.Edit();
      t.FieldByName("LE_JOUR").SetAsInteger(jour);
      t.Post();
    }
    // A withdrawal keeps each amount on its own side with the sign reversed: a debit of 120.00
    // becomes a debit of -120.00, not a credit of 120.00.
    const auto signe = [Facteur](Currency Montant) {
      return KELFormater::ArrondiMonnetaire(Facteur < 0 ? Currency() - Montant : Montant);
    };
    const Currency debit = signe(t.FieldByName("LE_DEB_PIV").AsCurrency());
    const Currency credit = signe(t.FieldByName("LE_CRE_PIV").AsCurrency());
    // Credit comes before debit in this parameter list, while MAJBalance and GererDerevision take
    // debit first. Both are Currency, so the compiler would not notice a swap.
    AjouterMouvementBalance(t.FieldByName("CPT_CODE").AsString(), IgnorerSynchroMySQL(), false, true,
                            FIgnorerRazVisasRevNp1, EncodeDate(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS, jour), credit,
                            debit);
  }
}

// Direct applies the movement at once; otherwise it waits in ListeBalanceASynchro. In both cases
// FMAJBalance decides between a real balance update and the derevision of the account alone.
void TGenererEcritureLocale::AjouterMouvementBalance(const std::string& CptCode, bool IgnorerSynchro, bool Direct,
                                                     bool ActiverCompte, bool IgnorerRazVisasNp1, TDateTime DateEcr,
                                                     Currency Credit, Currency Debit) {
  if (Direct) {
    if (FMAJBalance)
      TMajBalance().MAJBalance(CptCode, Debit, Credit, DateEcr, IgnorerSynchro, IgnorerRazVisasNp1, ActiverCompte,
                               FRazVisasRevCompte);
    else
      DataModuleBDDCompta().GererDerevision(CptCode, Debit, Credit, DateEcr, IgnorerRazVisasNp1);
    return;
  }
  TInfoBalance info;
  info.CPT_CODE = CptCode;
  info.ECR_DEBIT = Debit;
  info.ECR_CREDIT = Credit;
  info.DATE_ECRITURE = DateEcr;
  info.IGNORER_RAZ_VISAS_REV_NP1 = IgnorerRazVisasNp1;
  // The synchronisation and activation settings matter only to a balance update; a derevision
  // record leaves them at their defaults.
  if (FMAJBalance) {
    info.IGNORER_SYNCHRO_MYSQL = IgnorerSynchro;
    info.ACTIVER_COMPTE = ActiverCompte;
    info.TypeActionBalance = TTypeMajBalance::ttmbBalance;
  } else {
    info.TypeActionBalance = TTypeMajBalance::ttmbDerev;
  }
  // Movements are appended without being merged, so the withdrawal and the return of one line stay
  // two records, in the order they were made.
  ListeBalanceASynchro.push_back(info);
}

TErreurEcriture TGenererEcritureLocale::ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode,
                                                         bool EcrExt, const std::string& EcrRef,
                                                         int32_t EcrTypeFacture) {
  return ModifierEcriture(EcrAnnee, EcrMois, JnlCode, EcrExt, EcrRef, FEcriture.ECR_GED, EcrTypeFacture);
}

// A header change keeps the entry's status and its e-invoicing code: only the caller's invoice type is new.
TErreurEcriture TGenererEcritureLocale::ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode,
                                                         bool EcrExt, const std::string& EcrRef,
                                                         const std::string& EcrGed, int32_t EcrTypeFacture) {
  // The date checks are on and NouvelleEntete is false, so FEcriture.ECR_CODE must name a header
  // present in the local table. The currency is also carried over; ModifierEcritureMonnaie is the
  // variant that changes it.
  return EcrireEnteteEcriture(EcrAnnee, EcrMois, FEcriture.ECR_MON, JnlCode, EcrExt, EcrRef, EcrGed, true,
                              FEcriture.ECR_STATUT, false, FEcriture.ECR_EIC, EcrTypeFacture);
}

TErreurEcriture TGenererEcritureLocale::ModifierEcritureMonnaie(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                                const std::string& JnlCode, bool EcrExt,
                                                                const std::string& EcrRef, int32_t EcrTypeFacture) {
  // Apart from the currency, this follows the same path as ModifierEcriture and keeps the GED
  // reference, the status and the ECR_EIC code of the current header.
  return EcrireEnteteEcriture(EcrAnnee, EcrMois, EcrMon, JnlCode, EcrExt, EcrRef, FEcriture.ECR_GED, true,
                              FEcriture.ECR_STATUT, false, FEcriture.ECR_EIC, EcrTypeFacture);
}

// ---- Lines ----------------------------------------------------------------------------------------------------

TDateTime TGenererEcritureLocale::DateLigne(uint8_t Jour) const {
  // The day is held within the month of the entry: in April, 31 gives the 30th and 0 gives the
  // 1st. FEcriture must already hold a valid year and month, which are not checked here.
  const int jours = DaysInAMonth(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS);
  return EncodeDate(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS, Jour > jours ? jours : (Jour < 1 ? 1 : Jour));
}

// Returns the position of the new line, which is the line number the other methods expect.
int32_t TGenererEcritureLocale::AjouterLigneListe(const TLigneEcriture& Ligne) {
  ListeLigneEcr.push_back(Ligne);
  return static_cast<int32_t>(ListeLigneEcr.size()) - 1;
}

void TGenererEcritureLocale::InsererLigneListe(const TLigneEcriture& Ligne, int32_t Index) {
  // An index equal to the size is accepted and appends, as insertion at the end iterator does;
  // anything beyond it would be undefined behaviour, hence the exception.
  if (Index < 0 || Index > static_cast<int32_t>(ListeLigneEcr.size()))
    throw ERangeError(Format("Index de ligne hors limites (%d)", Index));
  ListeLigneEcr.insert(ListeLigneEcr.begin() + Index, Ligne);
}

TErreurEcriture TGenererEcritureLocale::AjouterEnregLigne(const TLigneEcriture& EnregLigne, int32_t IndexInsert) {
  TLigneEcriture ligne = TGenererEcriture::ControlerChaineEnregEcr(EnregLigne);
  // The row is stored before the list is touched, so a refused line leaves ListeLigneEcr as it
  // was. An export has no row to write and only runs the check.
  const TErreurEcriture resultat = GetExportIN() ? ControlerLigne(ligne) : EnregistrerLigneLocale(ligne);
  if (resultat != eeOk) return resultat;

  // The code is read from the row that EnregistrerLigneLocale leaves current, so nothing may move
  // the table between the two calls. Exported lines have no row and share the fixed code -3.
  ligne.LE_CODE = GetExportIN() ? -3 : FTableLigneEcritureLocal->FieldByName("LE_CODE").AsInteger();
  int32_t index;
  // The line is stored: an index past the end appends it rather than losing it.
  if (IndexInsert < 0 || IndexInsert >= static_cast<int32_t>(ListeLigneEcr.size())) {
    index = AjouterLigneListe(ligne);
  } else {
    InsererLigneListe(ligne, IndexInsert);
    index = IndexInsert;
  }
  // Works on the element held in the list, not on the local variable, so that what it computes
  // stays with the stored line.
  CalculerAnalytiqueLigne(ListeLigneEcr[static_cast<size_t>(index)]);
  const TLigneEcriture& gardee = ListeLigneEcr[static_cast<size_t>(index)];
  // An account starting with 0 is only reported: the line has already been stored and remains.
  if (!gardee.CPT_CODE.empty() && gardee.CPT_CODE[0] == '0')
    SignalerLigneCompteZero("Ajout d'une ligne d'écriture avec un compte 0 (TGenererEcritureLocal)");
  // Automatic approval concerns lines entered in the dossier, so exports and imports are left out.
  // It needs the line's final index, which is known only after the insertion.
  if (!GetExportIN() && !FImportIN && GestionBAPBAEActive() && TiersBAPBAEAuto(gardee.CPT_CODE))
    AjouterBAPLigneEcriture(index, DateLigne(gardee.LE_JOUR), CodeCollaborateur(), true);
  return resultat;
}

TErreurEcriture TGenererEcritureLocale::InsererEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) {
  const TErreurEcriture resultat = AjouterEnregLigne(EnregLigne, Index);
  if (resultat != eeOk) return resultat;
  // The lines after the new one move down by one. With orders 0, 1, 2 and an insertion at 1, the
  // former 1 and 2 become 2 and 3; the new line keeps the LE_ORDRE it came with. Index must be the
  // line's real position for this to hold.
  for (size_t i = static_cast<size_t>(Index) + 1; i < ListeLigneEcr.size(); ++i) {
    TLigneEcriture ligne = ListeLigneEcr[i];
    ++ligne.LE_ORDRE;
    // A line with no local row still receives its new order in memory below.
    if (PositionnerLigneLocale(ligne.LE_CODE)) {
      FTableLigneEcritureLocal->Edit();
      FTableLigneEcritureLocal->FieldByName("LE_ORDRE").SetAsInteger(ligne.LE_ORDRE);
      FTableLigneEcritureLocal->Post();
    }
    ListeLigneEcr[i] = ligne;
  }
  return resultat;
}

TErreurEcriture TGenererEcritureLocale::ModifierEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) {
  if (!IndiceLigneExiste(Index)) throw ERangeError(Format("Index de liste hors limites (%d)", Index));
  // A copy, because the old account and lettering code are still needed after the row has been
  // rewritten.
  const TLigneEcriture ancienne = ListeLigneEcr[static_cast<size_t>(Index)];
  // Returns the line as it is to be stored, together with whether the change breaks its lettering.
  auto [nouvelle, delettrer] = TGenererEcriture::PreparerModificationLigne(ancienne, EnregLigne, Index, GetNbLignes(),
                                                                           JnlOrg, FEcriture, MsgPieceKELAfficher);
  TErreurEcriture resultat = eeOk;
  if (!GetExportIN()) resultat = EnregistrerLigneLocale(nouvelle);
  if (resultat != eeOk) return resultat;

  // The lettering is undone only after the row has been accepted, so a refused change leaves it in
  // place. It is looked up under the old account, since the new line may name another one.
  if (delettrer) {
    // A partial lettering is undone through the line's code, which needs a local row and so is
    // skipped in an export. A full one is undone through its lettering code, for the whole group.
    if (ancienne.LE_LET_PARTIEL) {
      if (!GetExportIN()) TLettrage(ancienne.CPT_CODE).DelettrerLignePartiel(ancienne.LE_CODE);
    } else {
      SupprimerLettrage(ancienne.CPT_CODE, ancienne.LE_LET);
    }
  }
  ModifierEnregLigneCache(Index, nouvelle);
  CalculerAnalytiqueLigne(ListeLigneEcr[static_cast<size_t>(Index)]);
  return resultat;
}

// Changes the memory list alone. The methods that add children use it to put back the copy of the
// line they have worked on; the local row is not written.
void TGenererEcritureLocale::ModifierEnregLigneCache(int32_t Index, const TLigneEcriture& Ligne) {
  TLignesEcriture::Remplacer(ListeLigneEcr, Index, Ligne);
}

// ---- Children of a line ------------------------------------------------------------------------------------------

void TGenererEcritureLocale::AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant,
                                             int32_t EchValEcr, int32_t EchBqeDossier, int32_t EchBqeTiers,
                                             char EchRegl, bool ModeRapide) {
  // This is a copy of the line: a newly created list of due dates and the cleared approvals reach
  // ListeLigneEcr only through the ModifierEnregLigneCache call at the end.
  TLigneEcriture ligne = LLignes(NumLgn);
  if (!ligne.ListeEcheances) ligne.ListeEcheances = std::make_shared<TListeEcheancesLocale>(ligne.LE_CODE, GetExportIN());
  // Due dates take temporary codes that run downwards, like the headers, so the step must come
  // before the code is passed to Ajouter.
  --EchCodeMinimum;
  ligne.ListeEcheances->Ajouter(EchDate, KELFormater::ArrondiMonnetaire(EchMontant), EchValEcr, EchBqeDossier,
                                EchBqeTiers, EchRegl, ModeRapide, EchCodeMinimum);
  // The last position in the list is the due date just added. The conditions are those used for a
  // line in AjouterEnregLigne.
  if (!GetExportIN() && !FImportIN && GestionBAPBAEActive() && TiersBAPBAEAuto(ligne.CPT_CODE))
    TLignesEcriture::ApprouverEcheance(*ligne.ListeEcheances, ligne.ListeEcheances->GetCount() - 1,
                                       DateLigne(ligne.LE_JOUR), CodeCollaborateur(), true, false);
  // The approvals of a line with due dates live on its due dates.
  ligne.BAPs.reset();
  ModifierEnregLigneCache(NumLgn, ligne);
}

void TGenererEcritureLocale::SupprimerEcheances(int32_t NumLgn) {
  TLignesEcriture::SupprimerEcheances(ListeLigneEcr, NumLgn);
}

void TGenererEcritureLocale::AjouterBAPEcheance(int32_t NumLgn, int32_t NumEcheance, TDateTime DateBAP,
                                                const std::string& Validateur, bool BapAutomatique) {
  // The due date's approvals name no code here: the mapper writes them under its server code.
  TLignesEcriture::AjouterBAPEcheance(ListeLigneEcr, NumLgn, NumEcheance, DateBAP, Validateur, BapAutomatique,
                                      false);
}

void TGenererEcritureLocale::AjouterBAPLigneEcriture(int32_t NumLgn, TDateTime DateBAP, const std::string& Validateur,
                                                     bool BapAutomatique) {
  TLignesEcriture::AjouterBAPLigne(ListeLigneEcr, NumLgn, DateBAP, Validateur, BapAutomatique);
}

void TGenererEcritureLocale::CreerListeAnalytique(int32_t NumLgn) {
  TLigneEcriture ligne = LLignes(NumLgn);
  // An existing split is left untouched, so calling this again does not empty it.
  if (ligne.ListeAnalytique) return;
  ligne.ListeAnalytique = std::make_shared<TListeAnalytiqueLocale>(ligne.LE_CODE, GetExportIN());
  ModifierEnregLigneCache(NumLgn, ligne);
}

void TGenererEcritureLocale::AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                                               const std::string& AnaN3, const std::string& /*SecLib*/,
                                               Currency AnaDebOrg, Currency AnaCreOrg, bool ModeRapide,
                                               Currency AnaQte, Currency AnaQte2) {
  TLigneEcriture ligne = LLignes(NumLgn);
  if (!ligne.ListeAnalytique)
    ligne.ListeAnalytique = std::make_shared<TListeAnalytiqueLocale>(ligne.LE_CODE, GetExportIN());
  // Built at the first split and kept for the following ones. It is moved into the member only
  // once its index is ready, so a failure on the way leaves the member null and the next call
  // starts again.
  if (!FTableSectionDerev) {
    // The section triples met in this generator's splits: the mapper takes their revision marks away. The
    // marks already in the dossier are not copied in, or every section of the dossier would lose its own.
    auto sections = std::make_unique<TMemTable>();
    sections->LoadFromDataSet(*DataModuleBDDCompta().TableSECTION_ANA_REV(), mtcpoStructure);
    sections->EmptyTable();
    // FindKey below searches on the active index, so its three values must be given in this column
    // order.
    sections->AddIndex("IndexSection", "SECR_N1;SECR_N2;SECR_N3", 0);
    sections->SetIndexName("IndexSection");
    FTableSectionDerev = std::move(sections);
  }
  TLignesEcriture::AjouterAnalytique(ligne, FEcriture, DateLigne(ligne.LE_JOUR), AnaN1, AnaN2, AnaN3, AnaDebOrg,
                                     AnaCreOrg, ModeRapide, AnaQte, AnaQte2);
  TMemTable& sections = *FTableSectionDerev;
  // Each triple is recorded once, however many lines use it: two splits on the same three sections
  // leave a single row.
  if (!sections.FindKey({Variant(AnaN1), Variant(AnaN2), Variant(AnaN3)})) {
    sections.Append();
    sections.FieldByName("SECR_N1").SetAsString(AnaN1);
    sections.FieldByName("SECR_N2").SetAsString(AnaN2);
    sections.FieldByName("SECR_N3").SetAsString(AnaN3);
    sections.Post();
  }
  ListeCompteLigneAna.emplace(ligne.LE_CODE, ligne.CPT_CODE);
  ModifierEnregLigneCache(NumLgn, ligne);
}

void TGenererEcritureLocale::_AjouterAnalytique(int32_t NumLgn, const std::string& SecAna1,
                                                const std::string& SecAna2, const std::string& SecAna3,
                                                Currency MontantOrg, Currency AnaQte, Currency AnaQte2) {
  // The sign chooses the side and the stored amount is positive: -50 becomes a credit of 50, while
  // 50 becomes a debit of 50. Zero goes through the debit branch.
  if (MontantOrg < Currency())
    AjouterAnalytique(NumLgn, SecAna1, SecAna2, SecAna3, "", Currency(), -MontantOrg, false, AnaQte, AnaQte2);
  else
    AjouterAnalytique(NumLgn, SecAna1, SecAna2, SecAna3, "", MontantOrg, Currency(), false, AnaQte, AnaQte2);
}

// ---- Renumbering --------------------------------------------------------------------------------------------------

void TGenererEcritureLocale::RenumeroterLignes() {
  // The lines are sorted through a temporary table by day, then by current order, then by code,
  // and numbered from 0 in that sequence across the whole entry, without restarting at each day.
  TMemTable tri;
  tri.FieldDefs().Add("INDEX", ftInteger);
  // Twenty characters are enough: two for the day, six for the order and at most eleven for a
  // 32-bit code with its sign, 19 in all.
  tri.FieldDefs().Add("ORDRE_CONCAT", ftString, 20);
  tri.AddIndex("Primary", "ORDRE_CONCAT", ixPrimary);
  tri.SetIndexName("Primary");
  tri.Open();
  for (size_t i = 0; i < ListeLigneEcr.size(); ++i) {
    const TLigneEcriture& ligne = ListeLigneEcr[i];
    tri.Append();
    tri.FieldByName("INDEX").SetAsInteger(static_cast<int32_t>(i));
    // The zero padding makes text order agree with numeric order: day 5, order 12, code 431 gives
    // 05000012431, which sorts before day 10. The code separates lines that share a day and an
    // order, since the primary index needs distinct keys.
    tri.FieldByName("ORDRE_CONCAT")
        .SetAsString(Format("%.*d", 2, static_cast<int>(ligne.LE_JOUR)) + Format("%.*d", 6, ligne.LE_ORDRE) +
                     std::to_string(ligne.LE_CODE));
    tri.Post();
  }
  int32_t position = 0;
  for (tri.First(); !tri.Eof(); tri.Next(), ++position) {
    const TLigneEcriture& ligne = ListeLigneEcr[static_cast<size_t>(tri.FieldByName("INDEX").AsInteger())];
    // A line already in place, or without a local row, is not written, yet it still uses up its
    // number because position advances in the loop header.
    if (ligne.LE_ORDRE == position || !PositionnerLigneLocale(ligne.LE_CODE)) continue;
    FTableLigneEcritureLocal->Edit();
    // The row alone takes the new number: ListeLigneEcr keeps its sequence and its LE_ORDRE
    // values.
    FTableLigneEcritureLocal->FieldByName("LE_ORDRE").SetAsInteger(position);
    FTableLigneEcritureLocal->Post();
  }
}

// ---- Web statements ----------------------------------------------------------------------------------------------

bool TGenererEcritureLocale::IgnorerSynchroMySQL() { return GetEcrIVoltaSupprime() || !GetEcrIVoltaExiste(); }

// The statement is queued with the local code of the entry. ECR_CODE_MDB receives the marker built
// from that code, while ECR_CODE_TEMP receives the local number itself.
void TGenererEcritureLocale::AjouterCreationEnteteWeb(const TEcriture& Ecriture, bool ModeAccesClient) {
  // Columns and values are two separate texts matched by position, nine of each here. A column
  // added to one needs its value at the same place in the other, as the two additions below do.
  std::string colonnes =
      "ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, JNL_CODE, ECR_GED, ECR_CODE_MDB, ECR_CODE_TEMP";
  std::string valeurs =
      Format("%d, %d, %s, %d, %s, %s, %s, %s, %d", static_cast<int>(Ecriture.ECR_ANNEE),
             static_cast<int>(Ecriture.ECR_MOIS), TexteCopieWeb(std::string(1, Ecriture.ECR_MON)), Ecriture.ECR_EXT ? 1 : 0,
             TexteCopieWeb(Ecriture.ECR_REF), TexteCopieWeb(Ecriture.JNL_CODE), TexteCopieWeb(Ecriture.ECR_GED),
             MarqueurEcrCode(Ecriture.ECR_CODE), Ecriture.ECR_CODE);
  if (ModeAccesClient) {
    colonnes += ", ECR_IVOLTA";
    valeurs += ", " + DateLitteraleWeb(Ecriture.ECR_IVOLTA);
  }
  colonnes += ", ECR_THREADID";
  valeurs += std::string(", ") + MarqueurThread;
  ListeEcritureIVolteASynchro.emplace_back(Ecriture.ECR_CODE,
                                           "INSERT INTO ECRITURE (" + colonnes + ") VALUES (" + valeurs + ")");
}

// The row is found by ECR_CODE_MDB, not by its server code. Seven columns are updated; the status,
// the ECR_EIC code and the invoice type are not sent.
void TGenererEcritureLocale::AjouterModificationEnteteWeb(const TEcriture& Ecriture) {
  ListeEcritureIVolteASynchro.emplace_back(
      Ecriture.ECR_CODE,
      Format("UPDATE ECRITURE SET ECR_ANNEE = %d, ECR_MOIS = %d, ECR_MON = %s, ECR_EXT = %d, ECR_REF = %s, "
             "JNL_CODE = %s, ECR_GED = %s WHERE (ECR_CODE_MDB = %s)",
             static_cast<int>(Ecriture.ECR_ANNEE), static_cast<int>(Ecriture.ECR_MOIS),
             TexteCopieWeb(std::string(1, Ecriture.ECR_MON)), Ecriture.ECR_EXT ? 1 : 0, TexteCopieWeb(Ecriture.ECR_REF),
             TexteCopieWeb(Ecriture.JNL_CODE), TexteCopieWeb(Ecriture.ECR_GED), MarqueurEcrCode(Ecriture.ECR_CODE)));
}

void TGenererEcritureLocale::AjouterLigneWeb(const TLigneEcriture& Ligne, Currency DebitPivot, Currency CreditPivot,
                                             bool EnteteMarquee) {
  // The entry counts as new when the caller says so or when it holds the last local code given
  // out. Its server code is then not known, so the marker stands in for ECR_CODE; otherwise
  // ECR_CODE_MYSQL is used.
  const bool nouvelleEcriture = EnteteMarquee || FEcriture.ECR_CODE == EcrCodeMinimum;
  const std::string entete =
      nouvelleEcriture ? MarqueurEcrCode(FEcriture.ECR_CODE) : std::to_string(FEcriture.ECR_CODE_MYSQL);
  // A line still at -1 has no code of its own yet and is tied to LeCodeMinimum.
  const std::string ligne = MarqueurLeCode(Ligne.LE_CODE == -1 ? LeCodeMinimum : Ligne.LE_CODE);
  std::string affectations, colonnes, valeurs;
  // One pass fills both the SET list of the update and the column and value lists of the insert.
  // LE_DATE_LET is left out of all three.
  for (const auto& [colonne, valeur] : TGenererEcriture::ColonnesLigneWeb(Ligne, DebitPivot, CreditPivot, TexteCopieWeb)) {
    const std::string nom = colonne;
    if (nom == "LE_DATE_LET") continue;
    affectations += (affectations.empty() ? "" : ", ") + nom + " = " + valeur;
    // The copy's insert leaves the second quantity and unit to their defaults.
    if (nom == "LE_QTE2" || nom == "UN_CODE2") continue;
    colonnes += (colonnes.empty() ? "" : ", ") + nom;
    valeurs += (valeurs.empty() ? "" : ", ") + valeur;
  }
  // Together the two statements update or create the line. If a row with this LE_CODE_MDB exists,
  // the update changes it and the insert selects nothing; if not, the update touches no row and
  // the insert adds it. The update does not set ECR_CODE, so an existing line stays attached to
  // its entry.
  const std::string requete =
      Format("UPDATE LIGNE_ECRITURE SET %s WHERE (LE_CODE_MDB = %s);", affectations, ligne) +
      Format("INSERT INTO LIGNE_ECRITURE (%s, LE_CODE_MDB, ECR_CODE) SELECT %s, %s, %s FROM DUAL WHERE NOT EXISTS "
             "(SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %s) LIMIT 1)",
             colonnes, valeurs, ligne, entete, ligne);
  // The key follows the same choice as the header code above: the local code for a new entry, the
  // server code for a known one.
  ListeLigneEcritureIVolteASynchro.emplace_back(nouvelleEcriture ? FEcriture.ECR_CODE : FEcriture.ECR_CODE_MYSQL,
                                                requete);
}

void TGenererEcritureLocale::PreparerCompteWeb(const std::string& CptCode) {
  // One statement is kept per account: a later one replaces the earlier, so an account used by ten
  // lines is sent once. An empty request stores nothing and leaves any earlier statement in place.
  if (std::string requete = TGenererEcriture::RequeteCompteWeb(CptCode); !requete.empty())
    DictionnaireCompteIVolte[CptCode] = std::move(requete);
}

}  // namespace kel
