// The balance archived at the end of a month (see ArchivageBalance.h).
#include "revision/controls/ArchivageBalance.h"

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/Lettrage.h"
#include "accounting/analytic/ArchivageAnalytique.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_FeuilleProgression.h"
#include "revision/controls/LotEcritures.h"
#include "revision/controls/ReconstructionBalance.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

const char* const AliasArchive = "DB_D_COMPTA";
// Value of JNL_NATURE by which the queries below pick the situation journals.
constexpr int32_t NatureSituation = 5;

// Last day of the month, or 0 when the month is outside 1 to 12 or the date can't be encoded.
// FinMois(2024, 2) gives 29 February 2024. The month is tested first so that DaysInAMonth is never
// asked about an invalid one. Callers read 0 as "no date".
TDateTime FinMois(int32_t Annee, int32_t Mois) {
  TDateTime d = 0;
  if (Mois < 1 || Mois > 12 || !TryEncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois), d)) return 0;
  return d;
}
// The day is dropped and replaced by the month's last: 10 March 2024 gives 31 March 2024. This
// makes two dates of the same month compare equal.
TDateTime FinMois(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return FinMois(a, m);
}

void Avertir(const std::string& Message, TMsgDlgType Type = mtWarning) { KelMessageDlg::Afficher(Message, Type, mbOKSeul); }
// An answer other than mrYes counts as a refusal.
bool Oui(const std::string& Question) { return KelMessageDlg::Afficher(Question, mtWarning, mbYesNo) == mrYes; }

// First column of the first row as an integer. No row and a NULL value both give 0, so a grouped
// query that finds nothing reads like a count of zero.
int32_t Compter(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasArchive, Requete);
  const TField* f = q->Eof() ? nullptr : q->Fields()[0];
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
// Only the month and year of the date matter, since ARCHIVAGE is keyed here by ARC_MOIS and
// ARC_ANNEE.
bool ArchiveExiste(TDateTime FinDuMois) {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinDuMois, a, m, j);
  return Compter(Format("SELECT COUNT(ARC_CODE) AS NB_ENREG FROM ARCHIVAGE WHERE (ARC_ANNEE = %d) AND (ARC_MOIS = %d)", a, m)) > 0;
}

// 0 when the column is empty, or absent from the dossier's settings (the last carry-forward date is not kept by
// every dossier).
TDateTime DateParametre(const char* Champ) {
  const TField* f = DataModuleBDDCompta().TablePARAMETRE()->FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : f->AsDateTime();
}

// The situation entries dated up to Fin not marked by an archive, a change of exercise or a simulation.
std::vector<int32_t> EcrituresSituationCouvertes(TDateTime Fin) {
  // There is no lower bound: unmarked entries of earlier months are covered too. DISTINCT is
  // needed because the join yields one row per entry line. The "CARB*" filter drops both the
  // marked entries (CARB_3_2024) and their reversals (CARB_EXT_3_2024), so an entry handled by one
  // archive is not taken up by the next.
  int a = 0, m = 0, j = 0;
  DecodeDate(Fin, a, m, j);
  std::vector<int32_t> codes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           AliasArchive,
           Format("SELECT DISTINCT ECRITURE.ECR_CODE FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) "
                  "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((JOURNAL.JNL_NATURE = %d) AND "
                  "(DateSerial([ECR_ANNEE],[ECR_MOIS],[LE_JOUR]) <= DateSerial(%d, %d, %d)) AND (ECR_REF NOT LIKE \"CARB*\") AND "
                  "(ECR_REF NOT LIKE \"CRAN_EXT\") AND (ECR_REF NOT LIKE \"SIMU_*\"))",
                  NatureSituation, a, m, j));
       !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("ECR_CODE").AsInteger());
  return codes;
}

// Statement Debut + " WHERE ECR_CODE IN (...)" run for the codes, a few hundred at a time.
void ExecuterParCodes(const std::string& Debut, const std::vector<int32_t>& Codes) {
  // 1200 codes give three statements, of 500, 500 and 200 codes. With no code the loop never runs,
  // so no empty IN () is sent. The batches are separate statements: the caller must hold a
  // transaction for them to succeed or fail together.
  for (size_t i = 0; i < Codes.size(); i += 500) {
    std::string liste;
    for (size_t k = i; k < Codes.size() && k < i + 500; ++k) liste += (liste.empty() ? "" : ", ") + std::to_string(Codes[k]);
    KELBdd::ExecuterSQL(AliasArchive, Debut + " WHERE ECR_CODE IN (" + liste + ")");
  }
}

void RafraichirArchives() {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (TKELTable* t = compta.TableARCHIVAGE()) KELBdd::RafraichirTables({t});
  compta.RafraichirTableauAccueil = true;
}

// The period balance from the start of the exercise holding M to M, every account in detail, read from the
// entries themselves.
TTableMemBalArc* BalancePeriode(TCreationTableBalArc& Creation, TDateTime M) {
  // A month after the current exercise's end belongs to the next one, whose cumulative figures
  // start the day after that end. With an exercise ending 31 December 2024, an archive of February
  // 2025 covers 1 January to 28 February 2025.
  const TDateTime debut = M <= FinExercice() ? DebutExercice() : FinExercice() + 1;
  Creation.SetPeriodesDyn({{debut, M}, {0, 0}});
  TFourchettes fourchettes;
  FourchettesParDefaut(fourchettes);
  Creation.SetFourchettes(fourchettes);
  Creation.MonnaieBal = MonnaieDossier();
  Creation.CollectifsG = false;
  Creation.CollectifsCF = false;
  Creation.DetailCF = true;
  Creation.GestionSansAttente = true;
  Creation.ForcerCalculBalance = true;
  Creation.Executer();
  // The table is reached through Creation, so the caller declares Creation itself and keeps it
  // alive for as long as it reads the rows.
  return &Creation.TableMemBalArc();
}

// The rows of the archive of M, the month's earlier archive replaced in the same transaction.
bool EcrireArchive(TDateTime M, bool Remplacer) {
  int a = 0, m = 0, j = 0;
  DecodeDate(M, a, m, j);
  TCreationTableBalArc creation;
  TTableMemBalArc& balance = *BalancePeriode(creation, M);
  struct TLigne {
    std::string Compte;
    Currency Debit, Credit;
  };
  std::vector<TLigne> lignes;
  for (int32_t i = 0; i < balance.Count(); ++i) {
    // Period 0 is the {debut, M} one set by BalancePeriode. An account is left out only when both
    // totals are zero: 100 in debit and 100 in credit is kept, though its balance is nil.
    const Currency d = balance.Lire(i, 0, cdcDebit), c = balance.Lire(i, 0, cdcCredit);
    if (d != Currency() || c != Currency()) lignes.push_back({balance.Strings(i), d, c});
  }
  // Leaving here happens before anything is deleted, so an empty balance leaves the month's
  // earlier archive in place.
  if (lignes.empty()) {
    Avertir("Aucune écriture à archiver !", mtInformation);
    return false;
  }
  const KELValSQL& sql = KELValSQLJet::Instance();
  // Set from inside the wait window's step and read after it, to know whether the accounts table
  // must be refreshed.
  bool compteCree = false;
  // The rows written under the wait window, one step a row; a failure is said by it and nothing is kept.
  TAttente attente("AttenteArchivage");
  attente.SetTitre("Patientez");
  attente.SetTexte("Archivage de la balance...");
  attente.SetValeurMax(static_cast<int>(lignes.size()));
  int ecrites = 0;
  attente.SurTraitement = [&](TAttente*) {
    // The deletions, the accounts created and the archive rows all belong to this transaction,
    // which is validated only after the last row. An exception on the way leaves the block without
    // Valider.
    TTransactionEcriture transaction(DataModuleBDDCompta().DatabaseD_COMPTA());
    if (Remplacer) {
      // The analytic archive of the month goes along with the general one, so that it can't
      // outlive the figures it details. It is written again after the transaction, by
      // TArchivageAnalytique.
      KELBdd::ExecuterSQL(AliasArchive, Format("DELETE * FROM ARCHIVAGE WHERE ((ARC_MOIS = %d) AND (ARC_ANNEE = %d))", m, a));
      KELBdd::ExecuterSQL(AliasArchive,
                          Format("DELETE * FROM ARCHIVAGE_ANALYTIQUE WHERE ((ARC_ANA_MOIS = %d) AND (ARC_ANA_ANNEE = %d))", m, a));
    }
    for (const TLigne& l : lignes) {
      // The balance can hold an account that COMPTE lacks. It is created before its archive row,
      // so that the row refers to an existing account.
      if (!CompteExiste(l.Compte)) {
        KELBdd::ExecuterSQL(AliasArchive, "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB) VALUES (" + sql.Texte(l.Compte) +
                                              ", \"G\", \"RESULTAT\")");
        compteCree = true;
      }
      attente.SetPosition(++ecrites);
      KELBdd::ExecuterSQL(AliasArchive, Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
                                               "(%d, %d, %s, %s, %s)",
                                               m, a, sql.Texte(l.Compte), KELValSQL::Monnaie(l.Debit), KELValSQL::Monnaie(l.Credit)));
    }
    transaction.Valider();
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The account may have been inserted and then undone with the transaction, so the table is
    // read again on failure as well as on success.
    if (compteCree)
      if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE()) KELBdd::RafraichirTables({comptes});
    return false;
  }
  if (compteCree)
    if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE()) KELBdd::RafraichirTables({comptes});
  RafraichirArchives();
  // Runs once the general archive is validated, and only for dossiers that use analytic
  // accounting.
  if (GestionAnalytiqueActive()) TArchivageAnalytique(M).MettreAJourTable(nullptr);
  return true;
}

// Deletes the situation entries from the start of M's exercise up to M. Unlike
// EcrituresSituationCouvertes it has a lower bound and does not exclude the "CARB" references, so
// marked entries and reversals within the range are deleted too; only simulations are spared. M is
// never the exercise's last month here, as ArchiverBalance refuses it earlier.
void SupprimerODSituation(TDateTime M) {
  const TDateTime s = FinExercice() > M ? DebutExercice() : FinExercice() + 1;
  int as = 0, ms = 0, js = 0, am = 0, mm = 0, jm = 0;
  DecodeDate(s, as, ms, js);
  DecodeDate(M, am, mm, jm);
  struct TEcr {
    int32_t Code, Mois, Annee;
    std::string Journal;
  };
  // The list is read in full before the first deletion, so the query is not being walked while its
  // own rows disappear.
  std::vector<TEcr> ecritures;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           AliasArchive,
           Format("SELECT DISTINCT ECRITURE.ECR_CODE, ECRITURE.ECR_MOIS, ECRITURE.ECR_ANNEE, ECRITURE.JNL_CODE FROM JOURNAL INNER JOIN "
                  "(ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = "
                  "ECRITURE.JNL_CODE WHERE (JOURNAL.JNL_NATURE = %d) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= "
                  "DATESERIAL(%d, %d, %d)) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) AND (ECR_REF "
                  "NOT LIKE \"SIMU_*\")",
                  NatureSituation, as, ms, js, am, mm, jm));
       !q->Eof(); q->Next())
    ecritures.push_back({q->FieldByName("ECR_CODE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                         q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("JNL_CODE").AsString()});
  if (ecritures.empty()) {
    Avertir("Aucune OD de situation à supprimer !", mtInformation);
    return;
  }
  const TDateTime edDef = DateEditionDefinitive();
  // One step per entry, each deleted whole by the entry engine; a failing step ends the sheet (said there).
  TFeuilleProgression feuille;
  feuille.SetTexte("Suppression des écritures de situation...");
  feuille.SetValeurMaxi(static_cast<int>(ecritures.size()));
  feuille.SurIncrementationValeur = [&](TFeuilleProgression& F) {
    // The sheet's value counts from 1: step 1 handles index 0.
    const TEcr& e = ecritures[static_cast<size_t>(F.Valeur() - 1)];
    F.SetTexte("Suppression de l'écriture " + std::to_string(e.Code));
    // The earliest line stands for the whole entry's date. An entry without lines gives day 0,
    // which TryEncodeDate rejects below, so it is skipped.
    const int32_t jour = Compter(
        Format("SELECT Min(LE_JOUR) AS MIN_JOUR FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) GROUP BY ECR_CODE", e.Code));
    TDateTime date = 0;
    // Skipped without a message: entries dated up to the definitive edition, and those on the
    // exercise's first day. With an edition on 31 January, an entry of 31 January stays and one of
    // 1 February goes on to the next test. The return ends this step only; the following entries
    // are still handled.
    if (!TryEncodeDate(e.Annee, e.Mois, jour, date) || date <= edDef || date == DebutExercice()) return;
    // The block is tested against the last day of the entry's month, not its own day. The user is
    // told, the entry stays, and the run continues.
    if (JournalBloqueALaDate(e.Journal, ojSuppression, false, FinMois(e.Annee, e.Mois))) {
      Avertir(Format("%s impossible !\r\nJournal bloqué jusqu'au %s.", "Suppression", DateToStr(DateBlocageJournal(e.Journal))));
      return;
    }
    TErreurEcriture resultat = SupprimerEcriture(e.Code, false, false, {}, true, false, false, false);
    // A supervised account, a blocked journal or a blocked entry is told by the deletion itself; only the
    // refusals it leaves unsaid are told here.
    if (resultat != eeOk && resultat != eeCptSurpervise && resultat != eeJournalBloque && resultat != eeEcritureBloquee)
      AfficherErreurEcriture(resultat);
  };
  feuille.Executer();
}

// The earlier reversals of the archive deleted, the entries marked and reversed again: all of it, or on a failure
// none of it (the earlier reversals and the marks as they were).
bool ExtournerODSituationTransaction(TDateTime M);

void ExtournerODSituation(TDateTime M) {
  bool ok = false;
  {
    // The inner block ends the transaction before the tables are refreshed below: after a failure
    // they must be read again in their restored state. An exception is turned into a plain
    // failure, so one message covers both cases.
    TTransactionEcriture tout(DataModuleBDDCompta().DatabaseD_COMPTA());
    try {
      ok = ExtournerODSituationTransaction(M);
    } catch (const std::exception&) {
      ok = false;
    }
    if (ok) tout.Valider();
  }
  if (ok) return;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableECRITURE(), compta.TableLIGNE_ECRITURE(), compta.TableBALANCEBrute()});
  Avertir("Impossible de générer les extournes !", mtError);
}

bool ExtournerODSituationTransaction(TDateTime M) {
  int a = 0, m = 0, j = 0;
  DecodeDate(M, a, m, j);
  // For 31 March 2024 the suffix is "3_2024", the entries are marked "CARB_3_2024" and their
  // reversals "CARB_EXT_3_2024".
  const std::string suffixe = Format("%d_%d", m, a);
  // Earlier reversals go first, otherwise archiving the same month twice would reverse its entries
  // twice.
  SupprimerEcrituresReference("CARB_EXT_" + suffixe, false, false, false);
  const std::string reference = "CARB_" + suffixe;
  const KELValSQL& sql = KELValSQLJet::Instance();
  // The codes are gathered before the update runs, and the mark then hides these entries from
  // EcrituresSituationCouvertes: next month's archive won't reverse them again.
  ExecuterParCodes("UPDATE ECRITURE SET ECR_REF = " + sql.Texte(reference) + ", ECR_EXT = FALSE", EcrituresSituationCouvertes(M));

  struct TLigne {
    std::string Journal, Monnaie, Piece, Facture, Libelle, Compte;
    Currency Debit, Credit;
    int32_t LeCode = 0, EcrCode = 0;
    TDateTime Date = 0;
  };
  std::vector<TLigne> lignes;
  // Read by reference rather than by the codes just marked, so entries marked by an earlier
  // archive of the same month are reversed again, their old reversals having just been deleted.
  // The sort by journal matters: the generation below starts a new entry each time the journal
  // changes.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           AliasArchive,
           Format("SELECT ECRITURE.ECR_CODE, JOURNAL.JNL_NATURE, JOURNAL.JNL_CODE, DateSerial([ECR_ANNEE], [ECR_MOIS], [LE_JOUR]) AS "
                  "LE_DATE, ECR_REF, ECR_EXT, LE_CODE, ECRITURE.ECR_MOIS, ECRITURE.ECR_MON, LE_PIECE, LE_FACTURE, LE_LIB, LE_DEB_ORG, "
                  "LE_CRE_ORG, CPT_CODE FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN "
                  "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ((JNL_NATURE = %d) AND "
                  "(DateSerial([ECR_ANNEE],[ECR_MOIS],[LE_JOUR]) <= DateSerial(%d, %d, %d)) AND (ECR_REF = %s)) ORDER BY "
                  "JOURNAL.JNL_CODE, DateSerial([ECR_ANNEE],[ECR_MOIS],[LE_JOUR]), ECRITURE.ECR_CODE, LE_ORDRE",
                  NatureSituation, a, m, j, sql.Texte(reference)));
       !q->Eof(); q->Next()) {
    auto texte = [&](const char* c) { return q->FieldByName(c).IsNull() ? std::string() : q->FieldByName(c).AsString(); };
    auto montant = [&](const char* c) { return q->FieldByName(c).IsNull() ? Currency() : q->FieldByName(c).AsCurrency(); };
    // The original credit goes into Debit and the original debit into Credit: this swap is the
    // reversal. A line of 100 in debit becomes a line of 100 in credit.
    lignes.push_back({texte("JNL_CODE"), texte("ECR_MON"), texte("LE_PIECE"), texte("LE_FACTURE"), texte("LE_LIB"), texte("CPT_CODE"),
                      montant("LE_CRE_ORG"), montant("LE_DEB_ORG"), q->FieldByName("LE_CODE").AsInteger(),
                      q->FieldByName("ECR_CODE").AsInteger(), DateLigneLue(q->FieldByName("LE_DATE"))});
  }
  // Nothing to reverse is a success, so the caller validates the deletion of the earlier
  // reversals.
  if (lignes.empty()) return true;

  // Reversals are dated the day after the month's end: an archive of 31 March 2024 reverses on 1
  // April 2024.
  const TDateTime date = M + 1;
  int ae = 0, me = 0, jour = 0;
  DecodeDate(date, ae, me, jour);
  // The first line's currency serves for the whole batch, with the dossier's currency when it is
  // blank.
  const char monnaie = lignes.front().Monnaie.empty() ? MonnaieDossier() : lignes.front().Monnaie[0];
  const bool analytique = NombreNiveauxAna() > 0;
  const std::string referenceExt = "CARB_EXT_" + suffixe;
  auto generer = [&]() {
    TLotEcritures lot(false);
    std::string journal = lignes.front().Journal;
    if (!lot.Commencer(date, journal, referenceExt, "", monnaie)) return false;
    const auto ajouter = [&](const TLigne& l) {
      // Lines arrive grouped by journal, so a change of journal closes the current entry and opens
      // the next under the same date and reference.
      if (l.Journal != journal) {
        journal = l.Journal;
        if (!lot.Valider() || !lot.Commencer(date, journal, referenceExt, "", monnaie)) return false;
      }
      if (lot.G._AjouterLigne(static_cast<uint8_t>(jour), l.Piece, l.Facture, l.Libelle, l.Debit, l.Credit, l.Compte, "", 1.0, 0, 'R',
                              Currency(), "", "", "", false, Currency(), "", "") != eeOk)
        return false;
      // The analytic split of the source line is copied onto the line just added, hence the index
      // GetNbLignes() - 1. Its credit and debit are swapped as well, to stay in step with the
      // reversed line.
      if (analytique && CompteAnalytique(l.Compte)) {
        const int32_t indice = lot.G.GetNbLignes() - 1;
        for (std::unique_ptr<TKELQuery> q =
                 KELBdd::CreerRequete(AliasArchive, Format("SELECT * FROM ANALYTIQUE WHERE (LE_CODE = %d)", l.LeCode));
             !q->Eof(); q->Next())
          lot.G.AjouterAnalytique(indice, q->FieldByName("ANA_N1").AsString(), q->FieldByName("ANA_N2").AsString(),
                                  q->FieldByName("ANA_N3").AsString(), "", q->FieldByName("ANA_CRE_ORG").AsCurrency(),
                                  q->FieldByName("ANA_DEB_ORG").AsCurrency(), false, Currency(), Currency());
      }
      return true;
    };
    // One step per line. A failing step or the "&Annuler" button stops the sheet: the run then keeps none of
    // the reversals (its transaction is not validated), never the first journals of them alone.
    size_t faites = 0;
    TFeuilleProgression feuille;
    feuille.SetTitre("Génération des extournes...");
    feuille.SetBoutonAnnuler(true);
    feuille.SetValeurMaxi(static_cast<int>(lignes.size()));
    feuille.SurIncrementationValeur = [&](TFeuilleProgression& F) {
      const TLigne& l = lignes[static_cast<size_t>(F.Valeur() - 1)];
      F.SetTexte(Format("%d %s - %s", l.EcrCode, DateToStr(l.Date), l.Compte));
      if (!ajouter(l)) {
        F.Annuler = true;
        return;
      }
      ++faites;
    };
    feuille.Executer();
    // The count tells a full run from a stopped one: if the fourth of ten lines is refused, faites
    // is 3 and the whole generation fails. Terminer is reached only with every line added.
    if (faites != lignes.size()) return false;
    return lot.Terminer();
  };
  return generer();
}

// Moves the entries covered by M to the date R, every line taking R's day: lines of 10 and 25
// March moved to April all become 30 April.
void ReporterODSituation(TDateTime M, TDateTime R) {
  int a = 0, m = 0, j = 0;
  DecodeDate(R, a, m, j);
  // The codes must be read before the updates: once the year and month have changed, the date
  // filter would no longer find the entries for the second statement.
  const std::vector<int32_t> codes = EcrituresSituationCouvertes(M);
  // The entry holds the year and month and its lines the day, so both updates must be kept
  // together or the lines would carry a mixed date.
  TTransactionEcriture transaction(DataModuleBDDCompta().DatabaseD_COMPTA());
  ExecuterParCodes(Format("UPDATE ECRITURE SET ECR_ANNEE = %d, ECR_MOIS = %d", a, m), codes);
  ExecuterParCodes(Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = %d", j), codes);
  transaction.Valider();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableECRITURE(), compta.TableLIGNE_ECRITURE()});
}

}  // namespace

std::vector<int32_t> AnneesArchivage() { return AnneesExerciceEtSuivante(); }

// The month after the last archive; without one, after the end of the previous exercise, and
// failing that the month in which the current one starts. A last archive of 31 March 2024 gives
// {4, 2024}. Adding a day to the month's end also handles December: {1, 2025} follows 31 December
// 2024.
TMoisArchivage ProchainMoisArchivage() {
  TDateTime derniere = DateFinDerniereArchive();
  if (derniere == 0) derniere = FinExerciceNMoins(1);
  if (derniere == 0) derniere = DebutExercice() - 1;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinMois(derniere) + 1, a, m, j);
  return {m, a};
}

TMoisArchivage MoisArchivagePropose() {
  const TDateTime revision = DateRevision();
  int a = 0, m = 0, j = 0;
  DecodeDate(revision, a, m, j);
  const std::vector<int32_t> annees = AnneesArchivage();
  // The revision date's month is proposed only if it is not before the exercise and its year is
  // among those offered. The test on front and back relies on a non-empty list in ascending order.
  if (revision >= DebutExercice() && a >= annees.front() && a <= annees.back()) return {m, a};
  return ProchainMoisArchivage();
}

// Runs in a fixed order: checks and questions first, with nothing written, then the archive, the
// situation entries, the balance and the publication. Issue is set ahead of each stage, so an
// early return reports the stage reached.
TResultatArchivage ArchiverBalance(const TDemandeArchivage& Demande) {
  TResultatArchivage r;
  const TGestionODSituation g = Demande.Gestion;
  // Deleting or moving would alter validated entries, whereas a reversal adds new ones; the
  // outcome therefore directs the caller to that choice. The count looks at all situation
  // journals, whatever the entries' dates.
  if ((g == TGestionODSituation::Supprimer || g == TGestionODSituation::Reporter) &&
      Compter(Format("SELECT COUNT(*) AS NB_ENREG FROM JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE "
                     "((ECR_DATE_VAL <> 0) And (ECR_DATE_VAL Is Not Null) AND (JNL_NATURE = %d))",
                     NatureSituation)) > 0) {
    Avertir("Opération impossible, des écritures validées ont été trouvées sur les journaux d'OD de situation.");
    r.Issue = TIssueArchivage::ChoisirExtourne;
    return r;
  }
  const TDateTime M = FinMois(Demande.Archive.Annee, Demande.Archive.Mois);
  const TDateTime R = FinMois(Demande.Report.Annee, Demande.Report.Mois);
  const bool reporter = g == TGestionODSituation::Reporter;
  // Starts as an error so that a month which can't be encoded is refused without being checked.
  // When entries are moved, it is the target month R that is checked, not M. The result is only
  // acted on after the questions and refusals below.
  TErreurEcriture codeDate = eeDateIncorrecte;
  if (const TDateTime controle = reporter ? R : M; controle != 0) {
    int a = 0, m = 0, j = 0;
    DecodeDate(controle, a, m, j);
    codeDate = ControlerDateEcriture(j, m, a, true, "");
  }
  if (g == TGestionODSituation::Aucune) {
    Avertir("Vous devez préciser la gestion des OD de situation !", mtInformation);
    return r;
  }
  if (Compter("SELECT COUNT(*) AS NB_ENREG FROM ECRITURE") == 0) {
    Avertir("Aucune écriture à archiver !");
    return r;
  }
  r.Issue = TIssueArchivage::Refus;
  // Both sides are brought to a month's end, so the test also holds for an exercise that ends
  // mid-month. The last month of the following exercise is refused like that of the current one.
  if (M != 0 && (M == FinMois(FinExercice()) || M == FinMois(DatePlusNAnnee(1, FinExercice())))) {
    Avertir("Archivage de balance impossible pour le dernier mois de l'exercice (N/N+1)!");
    return r;
  }
  if (const TDateTime ran = DateParametre("PAR_DER_RAN"); M != 0 && ran != 0 && M == FinMois(ran)) {
    Avertir("Archivage de balance impossible, le mois d'archivage demandé \rest celui du dernier mois de l'exercice précédent !");
    return r;
  }
  const TDateTime L = DateFinDerniereArchive();
  const char* const posterieur = "Attention ! \r\nUn archivage postérieur à cette date a été trouvé, êtes-vous sûr de vouloir continuer ?";
  // Only records that an archive exists; agreeing to replace it deletes nothing yet.
  const bool remplacer = M != 0 && ArchiveExiste(M);
  if (remplacer && !Oui("Attention ! \r\nUn archivage a été trouvé à cette date, désirez-vous le supprimer ?")) return r;
  // Concerns an archive later than M, such as one for June when March is asked for. It is a
  // separate question from the replacement, so both may be put in turn.
  if (M != 0 && L > M && !Oui(posterieur)) return r;
  if (reporter) {
    const char* refus = nullptr;
    // The first reason that applies is the one shown. R must be later than the definitive edition
    // and than M, must not be archived, and must have no archive after it.
    if (DateEditionDefinitive() >= R)
      refus = "Report d'écriture impossible, le mois de report demandé \rdoit être supérieur à la date de tirage définitif !";
    else if (R <= M)
      refus = "Report d'écriture impossible, le mois de report demandé \rdoit être supérieur au mois d'archivage !";
    else if (ArchiveExiste(R))
      refus = "Report d'écriture impossible, \rla date de report correspond à une période déjà archivée !";
    else if (L > R)
      refus = "Report d'écriture impossible, \run archivage postérieur à la date de report a été trouvé !";
    if (refus != nullptr) {
      Avertir(refus);
      return r;
    }
  }
  // eeSupN does not prevent archiving, so it is cleared before the test; other errors are shown
  // and end the run.
  if (codeDate == eeSupN) codeDate = eeOk;
  if (codeDate != eeOk) AfficherErreurEcriture(codeDate);
  r.Issue = TIssueArchivage::Arret;
  if (codeDate != eeOk) return r;

  // The month's earlier archive goes only with the writing of the new one: a refusal above keeps it.
  if (!EcrireArchive(M, remplacer)) return r;
  // Must come after the archive is written: the balance is computed from the entries themselves,
  // so deleting or moving them first would change the archived figures.
  switch (g) {
    case TGestionODSituation::Supprimer: SupprimerODSituation(M); break;
    case TGestionODSituation::Extourner: ExtournerODSituation(M); break;
    case TGestionODSituation::Reporter:
      ReporterODSituation(M, R);
      r.DateReport = R;
      break;
    default: break;
  }
  // The steps above may have deleted, added or moved entries, so the dossier's balance is rebuilt
  // from what remains.
  ReconstruireBalanceDossier();
  Avertir("Archivage de la balance terminé !", mtInformation);
  // Publication is optional, and the callback is tested before the call. It gets the date of the
  // latest archive, which is not always M: archiving March when June is already archived passes
  // June's.
  if (Demande.PublierDossierWeb) r.Publie = Demande.PublierDossierWeb(DateFinDerniereArchive());
  r.Issue = TIssueArchivage::Termine;
  return r;
}

}  // namespace kel
