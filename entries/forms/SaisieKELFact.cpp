#include "entries/forms/SaisieKELFact.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/UtilsSaisie.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "accounting/Analytique.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "platformlink/U_KelFact.h"
#include "platformlink/U_KelFactMetier.h"
#include "platformlink/NomDocumentJournal.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/KELValSQL.h"
#include "foundation/Format.h"
#include "vat/InformationsTVA.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

// Picks the side of the third-party total: credit for an invoice in a nature 1 journal, debit for
// its credit note, and the reverse in nature 2. Bases and VAT go on the other side. Any other
// nature gives false, hence debit.
bool TTCAuCredit(int32_t NatureJournal, bool Avoir) {
  return (NatureJournal == 1 && !Avoir) || (NatureJournal == 2 && Avoir);
}

bool ErreurAccepteeKELFact(TErreurEcriture Erreur) { return ErreurSensInverse(Erreur) || Erreur == eeSupN; }

// Accepted errors become eeOk in KELFact mode, while the rest still go through the engine's
// default handling. Leaving the mode removes the handler, so the engine must be switched back with
// false before it serves another kind of entry.
void DefinirErreursKELFact(TGenererEcriture& GenEcr, bool ModeKELFact) {
  GenEcr.SetRazVisasRevCompte(!ModeKELFact);
  if (!ModeKELFact) {
    GenEcr.SetMethodeErreurEcriture(nullptr);
    return;
  }
  TGenererEcriture* g = &GenEcr;
  // The handler keeps a bare pointer to the engine it is installed in, so it must not be copied
  // into or called from anything that outlives that engine.
  GenEcr.SetMethodeErreurEcriture([g](TErreurEcriture& Erreur) {
    if (ErreurAccepteeKELFact(Erreur)) Erreur = eeOk;
    else g->MethodeErreurEcritureDefaut(Erreur);
  });
}

std::vector<std::pair<std::string, std::string>> ListeJournauxKELFact() {
  std::vector<std::pair<std::string, std::string>> liste;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT JNL_CODE, JNL_LIB, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_TYPE = 'P' AND "
                                "(JNL_NATURE = 2 OR JNL_NATURE = 1) ORDER BY JNL_CODE",
                                false);
  for (q->Open(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("JNL_CODE").AsString();
    // The SQL filters on type and nature; this second test drops journals that the KELFact rules
    // refuse although the query accepts them.
    if (!KELFact::JournalComptatibleKELFact(code)) continue;
    std::string libelle = q->FieldByName("JNL_LIB").AsString();
    const int32_t mois = q->FieldByName("JNL_DER_MOIS").AsInteger();
    // A journal with a last period shows it after its label: month 3 of 2024 adds " (03/2024)".
    // Month 0 or less means there is no period to show.
    if (mois > 0) libelle += Format(" (%.2d/%d)", mois, q->FieldByName("JNL_DER_ANNEE").AsInteger());
    liste.emplace_back(code, libelle);
  }
  return liste;
}

// Checks the strict alternation of third party, base, VAT, base, VAT. An entry without lines
// passes. Third party, base, base fails, because index 2 must hold a VAT account, so a base
// without VAT is accepted only as the last line.
bool EcritureCompatibleKELFact(const IGenererEcriture& GenEcr) {
  const int32_t n = GenEcr.GetNbLignes();
  if (n <= 0) return true;
  if (!EstCompteTiers(GenEcr.LLignes(0).CPT_CODE)) return false;
  for (int32_t i = 1; i < n; ++i) {
    const std::string& compte = GenEcr.LLignes(i).CPT_CODE;
    if (i % 2 == 1 ? !EstCompteHT(compte) : !EstCompteTVA(compte)) return false;
  }
  return true;
}

// Compares the fields a user can edit, VAT amount included. The line code, order and account label
// are left out, so a row that was merely stored or renumbered does not count as modified.
bool TLigneGrilleKELFact::Modifiee(const TLigneGrilleKELFact& Cliche) const {
  return CPT_CODE != Cliche.CPT_CODE || TVA_CODE != Cliche.TVA_CODE || LE_LIB != Cliche.LE_LIB ||
         LE_DEB_ORG != Cliche.LE_DEB_ORG || LE_CRE_ORG != Cliche.LE_CRE_ORG || MT_TVA != Cliche.MT_TVA;
}

TReglesSaisieKELFact::TReglesSaisieKELFact(TGenererEcriture& GenEcr, const TMemTable& Journal, TMemTable& TableCompte)
    : FGenEcr(GenEcr), FJournal(Journal), FTableCompte(TableCompte) {}

int32_t TReglesSaisieKELFact::NatureJournal() const { return FJournal.FieldByName("JNL_NATURE").AsInteger(); }

// Reports 0 while the header is closed, whatever the engine still holds. The loops and guards of
// this class rely on it to ignore lines left from an earlier entry.
int32_t TReglesSaisieKELFact::NbLignes() const {
  return EnteteOuverte ? std::max(FGenEcr.GetNbLignes(), 0) : 0;
}

// Finds a row's line by its code, as its position changes when lines are inserted or removed. A
// negative code marks a row with no stored line and must never match. The result holds only until
// the next insertion or deletion.
int32_t TReglesSaisieKELFact::IndexLigne(int32_t LeCode) const {
  if (LeCode < 0) return -1;
  for (int32_t i = 0; i < NbLignes(); ++i)
    if (FGenEcr.LLignes(i).LE_CODE == LeCode) return i;
  return -1;
}

TDateTime TReglesSaisieKELFact::DateEcriture() const {
  if (NbLignes() <= 0) return 0;
  const TEcriture e = FGenEcr.GetEcriture();
  TDateTime d = 0;
  return TryEncodeDate(e.ECR_ANNEE, e.ECR_MOIS, FGenEcr.LLignes(0).LE_JOUR, d) ? d : 0;
}

// The rate depends on the entry date, so without a valid date there is no rate. Callers must test
// the result before using Taux.
bool TReglesSaisieKELFact::TauxTVA(const std::string& CodeTVA, Currency& Taux) const {
  const TDateTime d = DateEcriture();
  if (CodeTVA.empty() || d == 0) return false;
  return LireTauxTVA(CodeTVA, Taux, d);
}

// Returns a reference to the amount on the side opposite the third-party total, so assigning to it
// edits the row itself.
Currency& TReglesSaisieKELFact::CoteBase(TLigneGrilleKELFact& Ligne) const {
  return TTCAuCredit() ? Ligne.LE_DEB_ORG : Ligne.LE_CRE_ORG;
}

bool TReglesSaisieKELFact::CreerLigneTiers(int32_t Annee, int32_t Mois, int32_t Jour, const std::string& Piece,
                                           const std::string& Facture, const std::string& Libelle,
                                           const std::string& Compte, Currency TTC, int32_t TypeFacture,
                                           char ModeCompte) {
  TDateTime d = 0;
  // Nothing to do counts as success: an existing line, an empty account, an invalid date or a zero
  // total return true with no line added. False is kept for a refusal by the engine.
  if (NbLignes() > 0 || Compte.empty() || !TryEncodeDate(Annee, Mois, Jour, d) || TTC == Currency())
    return true;
  const std::string jnl = FJournal.FieldByName("JNL_CODE").AsString();
  const TEcriture e = FGenEcr.GetEcriture();
  if (!EnteteOuverte) {
    // Without a header one is created. An open header is reused, and altered only if its year,
    // month or journal differ from those requested; its ECR_EXT and ECR_REF are passed back so
    // that they survive.
    if (!InitialiserEcriture(Annee, Mois, TypeFacture)) return false;
  } else if (e.ECR_ANNEE != Annee || e.ECR_MOIS != Mois || e.JNL_CODE != jnl) {
    if (FGenEcr.ModifierEcriture(Annee, static_cast<uint8_t>(Mois), jnl, e.ECR_EXT, e.ECR_REF, TypeFacture) != eeOk)
      return false;
  }
  const bool credit = TTCAuCredit();
  // The requested mode is kept only if settlement is active for this account and nature; otherwise
  // 'R' is stored.
  const char regl = EstReglementActif(Compte, NatureJournal()) ? ModeCompte : 'R';
  return FGenEcr._AjouterLigne(static_cast<uint8_t>(Jour), Piece, Facture, Libelle, credit ? Currency() : TTC,
                               credit ? TTC : Currency(), Compte, "", 1.0, 0, regl, Currency(), "", "", "", false,
                               Currency(), "", "") == eeOk;
}

// Can be called again without harm, since an open header returns true at once. The flags are set
// only after the engine accepts, and FCodeCree records which entry was created here so that
// EnteteCreeNonValidee can recognise it later.
bool TReglesSaisieKELFact::InitialiserEcriture(int32_t Annee, int32_t Mois, int32_t TypeFacture) {
  if (EnteteOuverte) return true;
  if (FGenEcr.InitEcriture(Annee, static_cast<uint8_t>(Mois), MonnaieDossier(), FJournal.FieldByName("JNL_CODE").AsString(),
                           false, "", "", TStatutEcriture::tseSaisie, TypeFacture, 0) != eeOk)
    return false;
  EnteteOuverte = true;
  FEnteteCree = true;
  FCodeCree = FGenEcr.GetEcriture().ECR_CODE;
  return true;
}

// Builds the grid in two passes: stored lines first, then proposed accounts with no amount. A
// third party, base and VAT entry gives one row of order 1 carrying the VAT amount, and proposals
// start at order 3. Proposals exist only in the result; nothing is added to the entry.
std::vector<TLigneGrilleKELFact> TReglesSaisieKELFact::RemplirGrille() const {
  std::vector<TLigneGrilleKELFact> lignes;
  for (int32_t i = 0; i < NbLignes(); ++i) {
    const TLigneEcriture l = FGenEcr.LLignes(i);
    if (EstCompteTVA(l.CPT_CODE)) {
      // A VAT line has no row of its own; its amount goes to the row just built, which is why the
      // base must come before it. The non-zero side is the one read.
      if (!lignes.empty()) lignes.back().MT_TVA = l.LE_CRE_ORG == Currency() ? l.LE_DEB_ORG : l.LE_CRE_ORG;
      continue;
    }
    if (i == 0) continue;
    TLigneGrilleKELFact r;
    r.LE_CODE = l.LE_CODE;
    r.LE_ORDRE = i;
    r.CPT_CODE = l.CPT_CODE;
    r.TVA_CODE = l.TVA_CODE;
    r.LE_LIB = l.LE_LIB;
    r.LE_DEB_ORG = l.LE_DEB_ORG;
    r.LE_CRE_ORG = l.LE_CRE_ORG;
    if (FTableCompte.Locate("CPT_CODE", {Variant(l.CPT_CODE)}, {}))
      r.CPT_LIB = FTableCompte.FieldByName("CPT_LIB").AsString();
    lignes.push_back(r);
  }
  // Proposals need a third party to look up, a counter and the multi-base option. Without them the
  // stored rows are the whole result.
  if (NbLignes() <= 0 || CompteurHT == nullptr || !GestionMultiHTActive()) return lignes;
  const TLigneEcriture tiers = FGenEcr.LLignes(0);
  std::set<std::string> utilises;
  // Seeded with the accounts already in the entry, so that a proposal never repeats one of them or
  // an earlier proposal.
  for (int32_t i = 0; i < NbLignes(); ++i) utilises.insert(FGenEcr.LLignes(i).CPT_CODE);
  int32_t ordre = NbLignes() >= 2 ? NbLignes() : 1;
  const auto proposer = [&](const std::string& Compte) {
    if (Compte.empty() || !utilises.insert(Compte).second) return;
    TLigneGrilleKELFact r;
    r.CPT_CODE = Compte;
    r.LE_LIB = tiers.LE_LIB;
    r.LE_ORDRE = ordre++;
    if (FTableCompte.Locate("CPT_CODE", {Variant(Compte)}, {})) {
      r.CPT_LIB = FTableCompte.FieldByName("CPT_LIB").AsString();
      r.TVA_CODE = FTableCompte.FieldByName("TVA_CODE").AsString();
    }
    lignes.push_back(r);
  };
  // The associated account is proposed first and so stays ahead of the counter's accounts, in
  // whatever order the counter yields them; if it comes up again there, the set drops it.
  proposer(KELFact::CompteHTAssocie(tiers.CPT_CODE));
  CompteurHT->Charger(tiers.CPT_CODE);
  for (CompteurHT->First(); !CompteurHT->Eof(); CompteurHT->AllerAuSuivant()) proposer(CompteurHT->AchCptCode());
  return lignes;
}

// Adds one use per distinct account to the counter of the entry's third party. Two lines on the
// same account count once. It reads the lines through NbLignes, so it must run while the header is
// still open.
void TReglesSaisieKELFact::EnregistrerCompteurHT() {
  if (NbLignes() <= 0 || CompteurHT == nullptr || !GestionMultiHTActive()) return;
  // Pending counts are saved before Charger moves the shared counter to this entry's third party.
  if (CompteurHT->Actif()) CompteurHT->Enregistrer();
  CompteurHT->Charger(FGenEcr.LLignes(0).CPT_CODE);
  std::set<std::string> comptes;
  for (int32_t i = 1; i < NbLignes(); ++i) {
    const std::string c = FGenEcr.LLignes(i).CPT_CODE;
    // Accounts starting with 46 are counted as well as base accounts; rfind with position 0 is a
    // prefix test.
    if ((EstCompteHT(c) || c.rfind("46", 0) == 0) && comptes.insert(c).second) CompteurHT->Incrementer(c);
  }
  CompteurHT->Enregistrer();
}

Currency TReglesSaisieKELFact::MontantTTCCalcule() const {
  Currency s;
  for (int32_t i = 0; i < NbLignes(); ++i) {
    const TLigneEcriture l = FGenEcr.LLignes(i);
    if (!EstCompteTiers(l.CPT_CODE)) s += l.LE_DEB_ORG - l.LE_CRE_ORG;
  }
  return s < Currency() ? -s : s;
}

// Derives the base that, with its VAT, brings the entry to zero. A balance of -120 at 20% gives
// -120 / 1.2 = -100, so a debit of 100. Without a readable rate the row is left as it was.
void TReglesSaisieKELFact::SolderLigne(TLigneGrilleKELFact& Ligne) const {
  Currency taux;
  if (!TauxTVA(Ligne.TVA_CODE, taux)) return;
  const Currency solde = FGenEcr.GetSolde();
  // An intra-community account takes the whole balance as base, because AjouterLigneTVA creates no
  // VAT line for it.
  const Currency s = EstCompteIntraCommunautaire(Ligne.CPT_CODE)
                         ? solde
                         : KELFormater::ArrondiMonnetaire(solde.EnDouble() / (1 + taux.EnDouble() / 100));
  if (s < Currency()) Ligne.LE_DEB_ORG = -s;
  else Ligne.LE_CRE_ORG = s;
}

// Removes a row's lines but leaves its typed amounts, so ModifierEcriture can store it again. A
// row with no stored line just has its code and VAT amount reset.
void TReglesSaisieKELFact::SupprimerLignesRow(TLigneGrilleKELFact& Ligne) {
  const int32_t i = IndexLigne(Ligne.LE_CODE);
  if (i >= 0) {
    // The VAT line goes first: deleting the base before it would shift it to index i. The account
    // test prevents removing the next row's base when this one has no VAT line.
    if (FGenEcr.IndiceLigneExiste(i + 1) && EstCompteTVA(FGenEcr.LLignes(i + 1).CPT_CODE))
      FGenEcr.SupprimerEnregLigne(i + 1);
    FGenEcr.SupprimerEnregLigne(i);
  }
  Ligne.LE_CODE = -1;
  Ligne.MT_TVA = Currency();
}

bool TReglesSaisieKELFact::AjouterLigneHT(TLigneGrilleKELFact& Ligne) {
  const TLigneEcriture tiers = FGenEcr.LLignes(0);
  if (FGenEcr._AjouterLigne(tiers.LE_JOUR, tiers.LE_PIECE, tiers.LE_FACTURE, Ligne.LE_LIB, Ligne.LE_DEB_ORG,
                            Ligne.LE_CRE_ORG, Ligne.CPT_CODE, Ligne.TVA_CODE, tiers.LE_TAUX, tiers.LE_DATE_TVA,
                            tiers.LE_REGL, Currency(), "", "", "", false, Currency(), "", "") != eeOk)
    return false;
  Ligne.LE_CODE = FGenEcr.LLignes(FGenEcr.GetNbLignes() - 1).LE_CODE;
  return true;
}

bool TReglesSaisieKELFact::MajLigneHT(int32_t Index, const TLigneGrilleKELFact& Ligne) {
  // Starts from the stored line so that fields the grid does not show keep their values.
  TLigneEcriture l = FGenEcr.LLignes(Index);
  l.LE_DEB_ORG = Ligne.LE_DEB_ORG;
  l.LE_CRE_ORG = Ligne.LE_CRE_ORG;
  l.TVA_CODE = Ligne.TVA_CODE;
  l.CPT_CODE = Ligne.CPT_CODE;
  l.LE_LIB = Ligne.LE_LIB;
  return FGenEcr.ModifierEnregLigne(Index, l) == eeOk;
}

// Index is the base line, already stored, since CalculerLigneTVA works from the engine and not
// from the row. The VAT line goes right after it. The result is the amount to show in MT_TVA, zero
// when no line was created.
Currency TReglesSaisieKELFact::AjouterLigneTVA(int32_t Index, const TLigneGrilleKELFact& Ligne) {
  if (EstCompteIntraCommunautaire(Ligne.CPT_CODE)) return Currency();
  std::string compte;
  Currency debit, credit;
  CalculerLigneTVA(FGenEcr, FJournal, FTableCompte, compte, debit, credit, Index, false);
  if (compte.empty() || (debit == Currency() && credit == Currency())) return Currency();
  const TLigneEcriture base = FGenEcr.LLignes(Index);
  TLigneEcriture tva = base;
  // The copy supplies the day, references and rate of the base, but it must be a new line: no
  // code, no VAT code, and none of the due dates, analytic split or BAPs attached to the base.
  tva.LE_CODE = -1;
  tva.CPT_CODE = compte;
  tva.TVA_CODE.clear();
  tva.LE_DEB_ORG = debit;
  tva.LE_CRE_ORG = credit;
  tva.LE_LIB = Ligne.LE_LIB;
  tva.ListeEcheances.reset();
  tva.ListeAnalytique.reset();
  tva.BAPs.reset();
  if (FGenEcr.InsererEnregLigne(Index + 1, tva) != eeOk) return Currency();
  return debit != Currency() ? debit : credit;
}

// Index is the place of the VAT line, so its base is at Index - 1. Depending on whether VAT
// applies and a VAT line is already there, that line is updated, removed, inserted or left absent.
Currency TReglesSaisieKELFact::RecalculerLigneTVA(int32_t Index, const TLigneGrilleKELFact& Ligne) {
  std::string compte;
  Currency debit, credit;
  CalculerLigneTVA(FGenEcr, FJournal, FTableCompte, compte, debit, credit, Index - 1, false);
  const bool applicable = !compte.empty() && (debit != Currency() || credit != Currency());
  const bool estTVA = FGenEcr.IndiceLigneExiste(Index) && EstCompteTVA(FGenEcr.LLignes(Index).CPT_CODE);
  if (estTVA && !applicable) {
    FGenEcr.SupprimerEnregLigne(Index);
    return Currency();
  }
  if (!applicable) return Currency();
  if (estTVA) {
    TLigneEcriture l = FGenEcr.LLignes(Index);
    l.CPT_CODE = compte;
    l.LE_DEB_ORG = debit;
    l.LE_CRE_ORG = credit;
    l.LE_LIB = Ligne.LE_LIB;
    FGenEcr.ModifierEnregLigne(Index, l);
  } else {
    // The slot may be past the end or hold the next row's base. In both cases a neighbour serves
    // as template for the new line, and a base found there is pushed down, not overwritten.
    TLigneEcriture l = FGenEcr.IndiceLigneExiste(Index) ? FGenEcr.LLignes(Index) : FGenEcr.LLignes(Index - 1);
    l.LE_CODE = -1;
    l.CPT_CODE = compte;
    l.TVA_CODE.clear();
    l.LE_DEB_ORG = debit;
    l.LE_CRE_ORG = credit;
    l.LE_ORDRE = FGenEcr.LLignes(Index - 1).LE_ORDRE;
    l.ListeEcheances.reset();
    l.ListeAnalytique.reset();
    l.BAPs.reset();
    FGenEcr.InsererEnregLigne(Index, l);
  }
  return debit != Currency() ? debit : credit;
}

// Works backwards from a typed VAT amount. The VAT line takes it as is, then the base is deduced:
// 11 at 5.5% gives 11 * 100 / 5.5 = 200. It does nothing if the row has no VAT line or the amount
// is zero.
void TReglesSaisieKELFact::AppliquerMontantTVA(int32_t Index, TLigneGrilleKELFact& Ligne) {
  if (Ligne.MT_TVA == Currency() || !FGenEcr.IndiceLigneExiste(Index + 1) ||
      !EstCompteTVA(FGenEcr.LLignes(Index + 1).CPT_CODE))
    return;
  TLigneEcriture tva = FGenEcr.LLignes(Index + 1);
  const bool debit = TTCAuCredit();
  tva.LE_DEB_ORG = debit ? Ligne.MT_TVA : Currency();
  tva.LE_CRE_ORG = debit ? Currency() : Ligne.MT_TVA;
  tva.TVA_CODE.clear();
  tva.LE_LIB = Ligne.LE_LIB;
  FGenEcr.ModifierEnregLigne(Index + 1, tva);
  // Forced amounts stop here: the typed VAT stands beside the existing base, even if they do not
  // match the rate.
  if (ForcerMontant) return;
  Currency taux;
  // A zero rate must leave before the division below.
  if (!TauxTVA(Ligne.TVA_CODE, taux) || taux == Currency()) return;
  const Currency base =
      KELFormater::ArrondiMonnetaire(std::abs(Ligne.MT_TVA.EnDouble() * 100 / taux.EnDouble()));
  Ligne.LE_DEB_ORG = debit ? base : Currency();
  Ligne.LE_CRE_ORG = debit ? Currency() : base;
  MajLigneHT(Index, Ligne);
}

// Brings the entry into line with an edited row. Cliche is the row before the edit and Colonne the
// cell that changed. With a third-party credit of 120 and FaireSoldeECR, a new row at 20% gets a
// debit of 100, then a VAT line of 20, and the entry balances. Returns true if the entry or the
// row changed, so the caller knows to refresh.
bool TReglesSaisieKELFact::ModifierEcriture(TLigneGrilleKELFact& Ligne, const TLigneGrilleKELFact& Cliche,
                                            TColonneKELFact Colonne, bool FaireSoldeECR) {
  if (NbLignes() <= 0) return false;
  const TLigneGrilleKELFact avant = Ligne;
  bool change = false;
  // 1. A new account brings its own VAT code; the row's old lines go with the old code.
  if (Colonne == TColonneKELFact::ckCompte) {
    if (Ligne.CPT_CODE != Cliche.CPT_CODE && FTableCompte.Locate("CPT_CODE", {Variant(Ligne.CPT_CODE)}, {})) {
      const std::string code = FTableCompte.FieldByName("TVA_CODE").AsString();
      if (!code.empty() && code != Ligne.TVA_CODE) {
        Ligne.TVA_CODE = code;
        // Only a row already stored has lines to withdraw. Removing them first matters: the
        // balance must no longer include them when SolderLigne reads it.
        if (IndexLigne(Ligne.LE_CODE) >= 0) {
          SupprimerLignesRow(Ligne);
          change = true;
          if (FaireSoldeECR) SolderLigne(Ligne);
        }
      }
    }
    if (FaireSoldeECR && Ligne.LE_DEB_ORG == Currency() && Ligne.LE_CRE_ORG == Currency()) SolderLigne(Ligne);
  }
  // 2. A new VAT code: the amounts are derived again from the balance.
  if (Colonne == TColonneKELFact::ckCodeTVA && EstCompteHT(Ligne.CPT_CODE) && DateEcriture() != 0 &&
      Ligne.TVA_CODE != Cliche.TVA_CODE && IndexLigne(Ligne.LE_CODE) >= 0) {
    SupprimerLignesRow(Ligne);
    // Emptying the amounts sends the row to the insertion branch below, where SolderLigne fills it
    // again if FaireSoldeECR is set. Otherwise the row stays without lines until an amount is
    // typed.
    Ligne.LE_DEB_ORG = Ligne.LE_CRE_ORG = Currency();
    change = true;
  }
  // 3. One side only: the one being edited.
  if (Ligne.LE_DEB_ORG != Currency() && Ligne.LE_CRE_ORG != Currency()) {
    if (Colonne == TColonneKELFact::ckCredit) Ligne.LE_DEB_ORG = Currency();
    else Ligne.LE_CRE_ORG = Currency();
  }
  // 4. The row's own lines.
  const int32_t n = IndexLigne(Ligne.LE_CODE);
  // The position is looked up after steps 1 and 2, which may have deleted the lines. A row they
  // withdrew arrives here like a new one and is stored again with its new code.
  if (n < 0) {
    if (Colonne == TColonneKELFact::ckCodeTVA && FaireSoldeECR && !Ligne.CPT_CODE.empty() &&
        FGenEcr.GetSolde() != Currency() && Ligne.LE_DEB_ORG == Currency() && Ligne.LE_CRE_ORG == Currency())
      SolderLigne(Ligne);
    if (!Ligne.CPT_CODE.empty() && (Ligne.LE_DEB_ORG != Currency() || Ligne.LE_CRE_ORG != Currency()) &&
        AjouterLigneHT(Ligne)) {
      // AjouterLigneHT has just appended the base, so the last index is the one the VAT is
      // computed from.
      Ligne.MT_TVA = AjouterLigneTVA(FGenEcr.GetNbLignes() - 1, Ligne);
      change = true;
    }
  } else if (Ligne.CPT_CODE.empty() || (Ligne.LE_DEB_ORG == Currency() && Ligne.LE_CRE_ORG == Currency()) ||
             (Colonne == TColonneKELFact::ckMontantTVA && Ligne.MT_TVA == Currency())) {
    // A stored row loses its lines when its account is cleared, when both amounts are zero, or
    // when its VAT amount is set to zero. That last case removes the base too, not just the VAT.
    SupprimerLignesRow(Ligne);
    Ligne.LE_DEB_ORG = Ligne.LE_CRE_ORG = Currency();
    change = true;
  } else if (Colonne != TColonneKELFact::ckMontantTVA) {
    // The base is written before the VAT is computed, because the calculation reads the stored
    // line.
    MajLigneHT(n, Ligne);
    change = true;
    if (!FGenEcr.IndiceLigneExiste(n + 1)) Ligne.MT_TVA = AjouterLigneTVA(n, Ligne);
    else if (!ForcerMontant) Ligne.MT_TVA = RecalculerLigneTVA(n + 1, Ligne);
  } else {
    AppliquerMontantTVA(n, Ligne);
    change = true;
  }
  // The comparison catches edits that never reached the engine, such as a label typed on a row
  // with no amount yet.
  return change || !(Ligne == avant);
}

// Splits the third-party total again over a single base and its VAT. It applies only to an
// unbalanced entry with exactly one base account. The user is asked last, once those conditions
// hold, yet a missing rate can still give false after a yes.
bool TReglesSaisieKELFact::RecalculerVentilationHT(const std::function<bool()>& Confirmer) {
  const int32_t n = NbLignes();
  if (n < 2 || FGenEcr.GetSolde() == Currency()) return false;
  int32_t bases = 0;
  for (int32_t i = 0; i < n; ++i)
    if (EstCompteHT(FGenEcr.LLignes(i).CPT_CODE)) ++bases;
  if (bases != 1 || !Confirmer()) return false;
  const TLigneEcriture tiers = FGenEcr.LLignes(0);
  const Currency ttc = tiers.LE_DEB_ORG != Currency() ? tiers.LE_DEB_ORG : tiers.LE_CRE_ORG;
  const bool debit = TTCAuCredit();
  TLigneEcriture base = FGenEcr.LLignes(1);
  auto poser = [debit](TLigneEcriture& l, Currency m) {
    l.LE_DEB_ORG = debit ? m : Currency();
    l.LE_CRE_ORG = debit ? Currency() : m;
  };
  if (FGenEcr.IndiceLigneExiste(2) && EstCompteTVA(FGenEcr.LLignes(2).CPT_CODE)) {
    Currency taux;
    const TEcriture e = FGenEcr.GetEcriture();
    TDateTime d = 0;
    if (!TryEncodeDate(e.ECR_ANNEE, e.ECR_MOIS, FGenEcr.LLignes(2).LE_JOUR, d) ||
        !LireTauxTVA(base.TVA_CODE, taux, d))
      return false;
    // Only the base is rounded; the VAT takes the remainder so that both add up to the total. 100
    // at 20% gives 83.33 and 16.67. Both figures are known before either line is modified.
    const Currency ht =
        KELFormater::ArrondiMonnetaire(std::abs(ttc.EnDouble() / (1 + taux.EnDouble() / 100)));
    TLigneEcriture tva = FGenEcr.LLignes(2);
    poser(base, ht);
    poser(tva, ttc - ht);
    FGenEcr.ModifierEnregLigne(1, base);
    FGenEcr.ModifierEnregLigne(2, tva);
  } else {
    // Without a VAT line the base takes the whole total.
    poser(base, ttc);
    FGenEcr.ModifierEnregLigne(1, base);
  }
  return true;
}

// A lone "*" stands for the account label. Other text has its masks replaced, using the invoice
// number, or the piece number if there is none. LgMax of 0 or less means no limit.
std::string TReglesSaisieKELFact::LibelleSaisi(const std::string& Saisi, const std::string& Compte,
                                               const std::string& Piece, const std::string& Facture, int32_t Annee,
                                               int32_t Mois, int32_t LgMax) const {
  std::string libelleCompte;
  if (!Compte.empty() && FTableCompte.Locate("CPT_CODE", {Variant(Compte)}, {}))
    libelleCompte = FTableCompte.FieldByName("CPT_LIB").AsString();
  std::string l = Saisi == "*" ? libelleCompte
                               : RemplacerMasquesLibelle(Saisi, libelleCompte, Facture.empty() ? Piece : Facture,
                                                         Annee, Mois);
  if (LgMax > 0) l = utf8::Debut(l, static_cast<size_t>(LgMax));
  return l;
}

bool TReglesSaisieKELFact::AppliquerLibelle(const std::string& Libelle) {
  if (NbLignes() <= 0) return false;
  const std::string ancien = FGenEcr.LLignes(0).LE_LIB;
  LibelleF7 = ancien;
  bool change = false;
  for (int32_t i = 0; i < NbLignes(); ++i) {
    if (FGenEcr.LLignes(i).LE_LIB != ancien || ancien == Libelle) continue;
    TLigneEcriture l = FGenEcr.LLignes(i);
    l.LE_LIB = Libelle;
    change = FGenEcr.ModifierEnregLigne(i, l) == eeOk || change;
  }
  return change;
}

bool TReglesSaisieKELFact::AppliquerTexte(std::string TLigneEcriture::*Champ, const std::string& Valeur) {
  bool change = false;
  for (int32_t i = 0; i < NbLignes(); ++i) {
    if (FGenEcr.LLignes(i).*Champ == Valeur) continue;
    TLigneEcriture l = FGenEcr.LLignes(i);
    l.*Champ = Valeur;
    // The engine call stands on the left of || so that it runs for each differing line; the other
    // way round, the loop would stop writing after the first success.
    change = FGenEcr.ModifierEnregLigne(i, l) == eeOk || change;
  }
  return change;
}

bool TReglesSaisieKELFact::AppliquerPiece(const std::string& Piece) {
  return AppliquerTexte(&TLigneEcriture::LE_PIECE, Piece);
}

bool TReglesSaisieKELFact::AppliquerFacture(const std::string& Facture) {
  return AppliquerTexte(&TLigneEcriture::LE_FACTURE, Facture);
}

// False means no change: closed header, impossible date, same date, or a period the engine
// refused. Moving from 15/03 to 20/03 touches only the lines; moving to 15/04 touches only the
// header.
bool TReglesSaisieKELFact::AppliquerDate(int32_t Annee, int32_t Mois, int32_t Jour) {
  TDateTime d = 0;
  if (!EnteteOuverte || !TryEncodeDate(Annee, Mois, Jour, d)) return false;
  const TEcriture e = FGenEcr.GetEcriture();
  const bool periode = e.ECR_ANNEE != Annee || e.ECR_MOIS != Mois;
  if (NbLignes() > 0 && !periode && FGenEcr.LLignes(0).LE_JOUR == Jour) return false;
  // The header goes first, so that a refused period leaves the days of the lines untouched.
  if (periode && FGenEcr.ModifierEcriture(Annee, static_cast<uint8_t>(Mois), e.JNL_CODE, e.ECR_EXT, e.ECR_REF,
                                          e.ECR_TYPE_FACT) != eeOk)
    return false;
  for (int32_t i = 0; i < NbLignes(); ++i) {
    if (FGenEcr.LLignes(i).LE_JOUR == Jour) continue;
    TLigneEcriture l = FGenEcr.LLignes(i);
    l.LE_JOUR = static_cast<uint8_t>(Jour);
    FGenEcr.ModifierEnregLigne(i, l);
  }
  return true;
}

bool TReglesSaisieKELFact::ModifierCompteTTC(const std::string& Compte, char ModeCompte) {
  if (!FTableCompte.Locate("CPT_CODE", {Variant(Compte)}, {})) {
    // The account may have been created since the table was loaded, so the table is refreshed and
    // searched once more before the exception. That exception is raised even when the entry has no
    // line.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    if (!FTableCompte.Locate("CPT_CODE", {Variant(Compte)}, {}))
      throw EGestion("Le compte n'existe pas dans la table");
  }
  // Read while the table is still placed on the account, before the calls that follow can move it.
  const std::string libelle = FTableCompte.FieldByName("CPT_LIB").AsString();
  if (NbLignes() <= 0) return false;
  TLigneEcriture l = FGenEcr.LLignes(0);
  const bool autre = l.CPT_CODE != Compte;
  l.CPT_CODE = Compte;
  l.LE_REGL = EstReglementActif(Compte, NatureJournal()) ? ModeCompte : 'R';
  if (FGenEcr.ModifierEnregLigne(0, l) != eeOk) return false;
  // A real change of account carries its label to the lines that shared the old one; choosing the
  // same account again leaves labels alone.
  if (autre) AppliquerLibelle(libelle);
  return true;
}

void TReglesSaisieKELFact::InverserAvoir() {
  if (NbLignes() <= 0) return;
  InverserLignesEcriture(FGenEcr, nullptr);
  // The flag has to turn together with the lines, since the side of the amounts added later
  // depends on it.
  Avoir = !Avoir;
}

bool TReglesSaisieKELFact::EstAvoir() const {
  if (NbLignes() <= 0) return Avoir;
  const TLigneEcriture l = FGenEcr.LLignes(0);
  if (NatureJournal() == 2) return l.LE_CRE_ORG != Currency();
  return l.LE_DEB_ORG != Currency();
}

// Returns positions, not codes, so they must be used before lines move. Accounts with an automatic
// distribution key need no input. Unless forced, a line that already has an ANALYTIQUE record is
// skipped, at the cost of one query per candidate line.
std::vector<int32_t> TReglesSaisieKELFact::LignesAnalytiqueASaisir(bool Forcer) const {
  std::vector<int32_t> lignes;
  for (int32_t i = 0; i < NbLignes(); ++i) {
    const TLigneEcriture l = FGenEcr.LLignes(i);
    if (!CompteAnalytique(l.CPT_CODE) || !CleRepartitionAutoCompte(l.CPT_CODE).empty()) continue;
    if (!Forcer && !KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ANALYTIQUE", "LE_CODE", l.LE_CODE, "LE_CODE").empty())
      continue;
    lignes.push_back(i);
  }
  return lignes;
}

bool TReglesSaisieKELFact::EcheancierASaisir(bool Forcer) const {
  if (NbLignes() <= 0 || !JournalAvecEcheances(FGenEcr.GetEcriture().JNL_CODE)) return false;
  return Forcer ||
         KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECHEANCE", "LE_CODE", FGenEcr.LLignes(0).LE_CODE, "LE_CODE").empty();
}

std::vector<int32_t> TReglesSaisieKELFact::LignesQuantiteASaisir() const {
  std::vector<int32_t> lignes;
  if (!GestionQuantiteJournal(FJournal)) return lignes;
  for (int32_t i = 0; i < NbLignes(); ++i)
    if (CompteAvecQuantite(FGenEcr.LLignes(i).CPT_CODE)) lignes.push_back(i);
  return lignes;
}

std::vector<int32_t> TReglesSaisieKELFact::LignesChampsLibresASaisir() const {
  std::vector<int32_t> lignes;
  const std::string jnl = FGenEcr.GetEcriture().JNL_CODE;
  for (int32_t i = 0; i < NbLignes(); ++i)
    if (UtilsSaisie::GestionChampsLibre(jnl, FGenEcr.LLignes(i).CPT_CODE, -1)) lignes.push_back(i);
  return lignes;
}

void TReglesSaisieKELFact::SaisirAnalytiqueLignes(bool Forcer) {
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsAnalytique)) return;
  for (int32_t i : LignesAnalytiqueASaisir(Forcer)) SaisirAnalytique(FGenEcr, i, false);
}

void TReglesSaisieKELFact::SaisirEcheancier(bool Forcer, TDateTime DateEcheance) {
  if (FenetresSaisie().Disponible(IFenetresSaisie::fsEcheances) && EcheancierASaisir(Forcer))
    SaisirEcheances(0, FGenEcr, true, DateEcheance);
}

// Runs the extra input windows, then the assistants, in a fixed order. The windows complete
// existing lines; the assistants come after them because they work on the entry as completed.
void TReglesSaisieKELFact::SaisirFenetresValidation(TDateTime DateEcheance, const void* FormAppel) {
  // Only the windows the program installed are asked about.
  const IFenetresSaisie& f = FenetresSaisie();
  SaisirAnalytiqueLignes(false);
  SaisirEcheancier(false, DateEcheance);
  if (f.Disponible(IFenetresSaisie::fsQuantites))
    for (int32_t i : LignesQuantiteASaisir()) SaisirQuantites(i, FGenEcr);
  if (SaisieChampsLibresInstallee())
    for (int32_t i : LignesChampsLibresASaisir()) SaisirChampsLibres(FGenEcr, i);
  // Emptied before the early return, so that assets created for a previous entry are never linked
  // to this one's document.
  ImmobilisationsCreees.clear();
  if (BooleenParametreDossier("PAR_LIAISON_ORI")) return;
  // The fixed-asset assistant over the whole entry (the assets it creates follow the entry's document), then the
  // spreading offer.
  AppelORI().ImmobilisationsCreees(FGenEcr, ImmobilisationsCreees);
  ProposerRepartition488(FGenEcr, FJournal, FormAppel);
  // Then the periodic charges or products assistant on each line whose account it follows.
  for (int32_t i = 0; i < NbLignes(); ++i) ProposerPeriodiqueLigne(FGenEcr, i, FJournal, false);
}

std::string TReglesSaisieKELFact::ControlerValidation() const {
  if (NbLignes() <= 0) return "Impossible de valider une écriture sans lignes !";
  if (FGenEcr.GetSolde() != Currency()) return "Impossible de valider une écriture non équilibrée !";
  const TEcriture e = FGenEcr.GetEcriture();
  const TErreurEcriture d =
      ControlerDateEcriture(FGenEcr.LLignes(0).LE_JOUR, e.ECR_MOIS, e.ECR_ANNEE, true, e.JNL_CODE);
  // A date in the following year is reported as eeSupN and is accepted here, as in
  // ErreurAccepteeKELFact.
  if (d != eeOk && d != eeSupN)
    return "Impossible de valider une écriture qui ne se trouve pas dans l'exercice ou sur N+1 !";
  if (FGenEcr.ControlerEcriture() != eeOk) return "Impossible de valider l'écriture !";
  // The blocking date itself is included: with a block at 31/03, an entry of 31/03 is refused and
  // one of 01/04 passes.
  if (BlocageEntrepriseActif() && DateBlocageEntreprise() >= DateEcriture())
    return "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
           DateTimeToStr(DateBlocageEntreprise());
  return {};
}

// Adds recognised lines until the first one that is empty or that the engine refuses. True means
// at least one line was added, not that the whole list went in, so lines added before a stop
// remain in the entry.
bool TReglesSaisieKELFact::AjouterLignesReconnues(const std::vector<TLigneEcrKELFact>& Lignes, int32_t Jour,
                                                  const std::string& Piece, const std::string& Facture,
                                                  const std::string& Libelle, bool IgnorerLigneTiers,
                                                  const std::function<char(const std::string&)>& ModeCompte) {
  if (!EnteteOuverte) return false;
  bool ajout = false;
  const auto ajouter = [&](const std::string& Compte, Currency Debit, Currency Credit, const std::string& CodeTVA,
                           char Regl) {
    if (!FTableCompte.Locate("CPT_CODE", {Variant(Compte)}, {})) {
      // An unknown account is created in the dossier and the table refreshed before the line that
      // uses it is added.
      AjouterCompteDossier(Compte, "");
      KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    }
    if (FGenEcr._AjouterLigne(static_cast<uint8_t>(Jour), Piece, Facture, Libelle, Debit, Credit, Compte, CodeTVA, 1.0,
                              0, Regl, Currency(), "", "", "", false, Currency(), "", "") != eeOk)
      return false;
    ajout = true;
    return true;
  };
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const TLigneEcrKELFact& l = Lignes[i];
    if (l.Compte.empty() || (l.Debit == Currency() && l.Credit == Currency())) break;
    // The skip comes after the emptiness test, so an empty first line ends the loop even when it
    // was to be ignored.
    if (i == 0 && IgnorerLigneTiers) continue;
    const char regl = ModeCompte ? ModeCompte(l.Compte) : 'R';
    if (!ajouter(l.Compte, l.Debit, l.Credit, l.CodeTva, regl)) break;
    // The VAT line directly follows its base and has no VAT code, the layout RemplirGrille and
    // SupprimerLignesRow depend on.
    if (!l.CompteTVA.empty() && (l.DebitTVA != Currency() || l.CreditTVA != Currency()) &&
        !ajouter(l.CompteTVA, l.DebitTVA, l.CreditTVA, "", regl))
      break;
  }
  return ajout;
}

// Cancels an entry that reached the ECRITURE table without being validated. The engine's last
// validated number protects a finished entry. The header is considered closed in both cases, so
// the next input starts afresh.
bool TReglesSaisieKELFact::AnnulerEcritureAbandonnee() {
  const int32_t code = FGenEcr.GetEcriture().ECR_CODE;
  const bool abandonnee = code > 0 && code != FGenEcr.DerNumEcrValidee() &&
                          !KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_CODE").empty();
  if (abandonnee) FGenEcr.Annuler();
  EnteteOuverte = false;
  FEnteteCree = false;
  return abandonnee;
}

// Three conditions: this object created a header, the engine is still on that same entry, and it
// has not been validated. An existing entry opened for modification therefore does not qualify.
bool TReglesSaisieKELFact::EnteteCreeNonValidee() const {
  const int32_t code = FGenEcr.GetEcriture().ECR_CODE;
  return FEnteteCree && code == FCodeCree && code != FGenEcr.DerNumEcrValidee();
}

bool TReglesSaisieKELFact::EcritureEnSaisie() const { return EnteteCreeNonValidee() && FGenEcr.GetNbLignes() > 0; }

// Unlike AnnulerEcritureAbandonnee, it makes no query and acts only on a header created here. For
// any other entry it returns false and leaves the state alone.
bool TReglesSaisieKELFact::AbandonnerEcritureEnSaisie() {
  if (!EnteteCreeNonValidee()) return false;
  FGenEcr.Annuler();
  EnteteOuverte = false;
  FEnteteCree = false;
  return true;
}

// Updates by lots of 150 to bound the length of the IN list: 320 numbers make three queries of
// 150, 150 and 20. The result counts queries, not assets found, and an empty list gives 0.
int32_t TReglesSaisieKELFact::LierImmobilisationsDocument(const std::vector<std::string>& Numeros, int32_t DaaId) {
  constexpr size_t Lot = 150;
  int32_t requetes = 0;
  for (size_t debut = 0; debut < Numeros.size(); debut += Lot) {
    std::string liste;
    for (size_t i = debut; i < std::min(Numeros.size(), debut + Lot); ++i)
      liste += (liste.empty() ? "" : ", ") + KELValSQLJet::Instance().Texte(Numeros[i]);
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("UPDATE IMMOBILISATIONS SET IM_DAA_ID = %d WHERE IM_NUM IN (%s)", DaaId,
                                            liste));
    ++requetes;
  }
  return requetes;
}

// Stores the link in the entry header as "GED;42" for document 42. A DaaId of 0 or less clears
// that reference but leaves the assets as they are. The other header fields are passed back
// unchanged.
bool TReglesSaisieKELFact::LierDocument(int32_t DaaId, const std::vector<std::string>& Immobilisations) {
  if (DaaId > 0) LierImmobilisationsDocument(Immobilisations, DaaId);
  const TEcriture e = FGenEcr.GetEcriture();
  return FGenEcr.ModifierEcriture(e.ECR_ANNEE, static_cast<uint8_t>(e.ECR_MOIS), e.JNL_CODE, e.ECR_EXT, e.ECR_REF,
                                  DaaId > 0 ? Format("GED;%d", DaaId) : std::string(), e.ECR_TYPE_FACT) == eeOk;
}

std::string TReglesSaisieKELFact::NomDocumentEcriture() const {
  if (NbLignes() <= 0) return {};
  const TEcriture e = FGenEcr.GetEcriture();
  const TLigneEcriture l0 = FGenEcr.LLignes(0);
  std::string libelle;
  if (FTableCompte.Locate("CPT_CODE", {Variant(l0.CPT_CODE)}, {})) libelle = FTableCompte.FieldByName("CPT_LIB").AsString();
  std::string nom;
  // The amount is passed signed, debit minus credit, so a third-party credit of 120 gives -120.
  ConstruireNomDocument(e.JNL_CODE, l0.LE_PIECE, l0.LE_FACTURE, l0.CPT_CODE, libelle, DateEcriture(),
                        l0.LE_DEB_ORG - l0.LE_CRE_ORG, std::string(1, e.ECR_MON), "", nom);
  return nom;
}

bool TReglesSaisieKELFact::Valider() {
  const TEcriture e = FGenEcr.GetEcriture();
  const std::string piece = FGenEcr.LLignes(0).LE_PIECE;
  if (FGenEcr.Valider(false) != eeOk) return false;
  FGenEcr.MajVisasRevCompte();
  (NatureJournal() == 1 ? DernierJournalAC : DernierJournalVE) = e.JNL_CODE;
  // Placed before the header is closed: once EnteteOuverte is false, NbLignes returns 0 and
  // nothing would be counted.
  EnregistrerCompteurHT();
  auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_DER_ANNEE, JNL_DER_MOIS FROM JOURNAL WHERE JNL_CODE = :J",
                                false);
  j->ParamByName("J").SetAsString(e.JNL_CODE);
  j->Open();
  // Year and month are packed into one number so that they compare in order: 202401 is above
  // 202312. The last period therefore never moves back when an older entry is validated, while the
  // last piece number is replaced in both cases.
  const bool plusRecente = !j->IsEmpty() && e.ECR_ANNEE * 100 + e.ECR_MOIS > j->FieldByName("JNL_DER_ANNEE").AsInteger() * 100 +
                                                                                 j->FieldByName("JNL_DER_MOIS").AsInteger();
  j->Close();
  auto u = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      plusRecente ? "UPDATE JOURNAL SET JNL_DER_PIECE = :P, JNL_DER_ANNEE = :A, JNL_DER_MOIS = :M WHERE JNL_CODE = :J"
                  : "UPDATE JOURNAL SET JNL_DER_PIECE = :P WHERE JNL_CODE = :J",
      false);
  u->ParamByName("P").SetAsString(piece);
  // The shorter UPDATE has no :A or :M, so these are bound only with the longer one.
  if (plusRecente) {
    u->ParamByName("A").SetAsInteger(e.ECR_ANNEE);
    u->ParamByName("M").SetAsInteger(e.ECR_MOIS);
  }
  u->ParamByName("J").SetAsString(e.JNL_CODE);
  u->ExecSQL();
  EnteteOuverte = false;
  FEnteteCree = false;
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  return true;
}

std::vector<std::string> LignesAffichageKELFact() {
  // Each string is a positional record separated by semicolons, beginning with a column name or
  // "*". Empty slots hold their place, so a semicolon added or removed shifts the settings after
  // it.
  return {"TMP_GED;;=;Vrai;1",
          "ECR_EXT;;=;Vrai;0",
          "TMP_NOTE;;=;Vrai;0",
          "*;TMP_ED_DEF;=;Vrai;;;GRISE_CLAIR_VR",
          "*;ECR_COL_BLOQUE;>;;;;ROUGE_VR",
          "*;TMP_JNL_BLOQ;=;Vrai;;;ROUGE_VR",
          "*;ECR_COL_VAL;>;;;;ORANGE_VR",
          "*;TMP_ECR_COMPTA_ENT_BLOQ;=;Vrai;;;ROUGE_VR",
          "*;LE_CONV;=;Vrai;;;GRISE_CLAIR_VR",
          "*;ECR_IVOLTA;<>;30/12/1899;;;VIOLET_VR",
          "ECR_MOIS;;;;;;;;GRISE_CLAIR_VR",
          "ECR_ANNEE;;;;;;;;GRISE_CLAIR_VR",
          "ECR_MON;;<>;;;;GRISE_CLAIR_VR;;GRISE_CLAIR_VR",
          "ECR_MON;;<>;E;;clRed",
          "CPT_LIB;;;;;;;;GRISE_CLAIR_VR",
          "TVA_CODE;TMP_ACTIVE_TVA;=;Faux;;;GRISE_CLAIR_VR",
          "LE_REGL;TMP_ACTIVE_REGL;=;Faux;;GRISE_CLAIR_VR;GRISE_CLAIR_VR",
          "ECH_DATE;TMP_ACTIVE_ECH;=;Faux;;GRISE_CLAIR_VR;GRISE_CLAIR_VR",
          "LE_TAUX;TMP_ACTIVE_TAUX;=;Faux;;;GRISE_CLAIR_VR",
          "TMP_LE_DEB_PIV;;;;;;;;GRISE_CLAIR_VR",
          "TMP_LE_CRE_PIV;;;;;;;;GRISE_CLAIR_VR",
          "MT_TVA;;;;;;;;GRISE_CLAIR_VR"};
}

}  // namespace kel
