#include "platformlink/U_KelFactMetier.h"

#include <cmath>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "platformlink/U_KelFact.h"
#include "platformlink/U_Roxa.h"
#include "vat/InformationsTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

const char* const BaseMetier = "DB_D_COMPTA";

std::string LitteralMetier(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

std::unique_ptr<TKELQuery> RequeteMetier(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseMetier, Requete);
  q->First();
  return q;
}

Currency AbsoluMetier(Currency c) { return c < Currency() ? -c : c; }

bool BooleenMetier(const TKELQuery& q, const char* Champ) {
  return !q.FieldByName(Champ).IsNull() && q.FieldByName(Champ).AsBoolean();
}

bool GestionMultiHTMetier() {
  try {
    auto q = RequeteMetier("SELECT PAR_GESTION_MULTI_HT FROM PARAMETRE");
    return !q->Eof() && !q->Fields()[0]->IsNull() && q->Fields()[0]->AsFloat() != 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool AccesEntrepriseMetier() { return DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient(); }

}  // namespace

void TFactureKELFactMetier::ChargerElementFacture(TElementFacture* Facture_, TKELTable* TableJournal,
                                                  TKELTable* TableCompte, TGestionCompteurHTJet* Compteur) {
  FacturePaniere = Facture_;
  KELTableJOURNAL = TableJournal;
  KELTableCOMPTE = TableCompte;
  CompteurHT = Compteur;
  // The order matters: date and numbers are judged against the journal, the third party's side
  // needs the journal's nature, the label needs the third party, the bases need its account and
  // side, and the assets read the date, the label and the bases.
  ChoisirJournal();
  ChoisirDate();
  Monnaie = std::string(1, MonnaieDossier());
  ChoisirNumeros();
  LigneTiers();
  ChoisirLibelle();
  LignesBases();
  if (KELImmo::GenerationAutomatique()) Immobilisations();
  Avoir = FacturePaniere->Avoir();
  DateEcheance = FacturePaniere->DateEcheance();
  TypeFacture = FacturePaniere->TypeFacture();
}

void TFactureKELFactMetier::ChargerElementFacture(TElementFacture* Facture_, TKELTable* TableJournal,
                                                  TKELTable* TableCompte, TGestionCompteurHTJet* Compteur,
                                                  const TGenererEcriture& GenEcr) {
  FacturePaniere = Facture_;
  KELTableJOURNAL = TableJournal;
  KELTableCOMPTE = TableCompte;
  CompteurHT = Compteur;
  const TEcriture ecriture = GenEcr.GetEcriture();
  Journal = ecriture.JNL_CODE;
  Annee = ecriture.ECR_ANNEE;
  Mois = ecriture.ECR_MOIS;
  // An entry without lines gives day 0, from which no date can be encoded, so Date is left empty
  // and ControlerFacture answers manqueDate.
  const bool avecLigne = GenEcr.GetNbLignes() > 0;
  const TLigneEcriture premiere = avecLigne ? GenEcr.LLignes(0) : TLigneEcriture();
  Jour = avecLigne ? premiere.LE_JOUR : 0;
  TDateTime d = 0;
  Date = TryEncodeDate(static_cast<uint16_t>(Annee), static_cast<uint16_t>(Mois), static_cast<uint16_t>(Jour), d)
             ? FormatDateTime("dd/mm/yyyy", d)
             : std::string();
  Monnaie = std::string(1, MonnaieDossier());
  Piece = premiere.LE_PIECE;
  Facture = premiere.LE_FACTURE;
  Libelle = premiere.LE_LIB;
  FLignes[0] = TLigneEcrKELFact();
  FLignes[0].Compte = premiere.CPT_CODE;
  FLignes[0].Debit = premiere.LE_DEB_ORG;
  FLignes[0].Credit = premiere.LE_CRE_ORG;
  LignesBases();
  Avoir = FacturePaniere->Avoir();
  DateEcheance = FacturePaniere->DateEcheance();
  TypeFacture = FacturePaniere->TypeFacture();
}

// -1 means no journal or an unknown one, 0 a journal whose nature is null; LigneTiers sets no
// amount for the first case only.
int32_t TFactureKELFactMetier::NatureJournal() const {
  if (Journal.empty()) return -1;
  auto q = RequeteMetier("SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = " + LitteralMetier(Journal));
  if (q->Eof()) return -1;
  return q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

void TFactureKELFactMetier::ChoisirJournal() {
  const int32_t nature = AccesEntrepriseMetier() ? FacturePaniere->Famille() : FacturePaniere->TypeDoc();
  if (NatureJournal() == nature) return;
  if (!KELTableJOURNAL) return;
  TKELTable& t = *KELTableJOURNAL;
  const TBookmark marque = t.GetBookmark();
  std::string premier;
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string code = t.FieldByName("JNL_CODE").AsString();
    if (premier.empty()) premier = code;
    const int32_t n = t.FieldByName("JNL_NATURE").IsNull() ? 0 : t.FieldByName("JNL_NATURE").AsInteger();
    // The loop does not stop at a match, so the last suitable journal in table order wins: with A1
    // and A2 both accepted, Journal ends as A2.
    if (n == nature && KELFact::JournalComptatibleKELFact(code)) Journal = code;
  }
  if (Journal.empty()) Journal = premier;
  if (t.BookmarkValid(marque)) t.GotoBookmark(marque);
}

void TFactureKELFactMetier::ChoisirDate() {
  const std::string texte = FacturePaniere->Date().Text;
  TDateTime d = 0;
  if (TryStrToDate(texte, d)) {
    // Same rule as KELFact::DateCompatibleKELFact. A readable date refused here ends like an
    // unreadable one, with zeros and an empty text, which ControlerFacture turns into manqueDate.
    const TErreurEcriture e = ControlerDateEcritureTexte(texte, Journal);
    if (e == eeOk || e == eeSupN) {
      int a = 0, m = 0, j = 0;
      DecodeDate(d, a, m, j);
      Annee = a;
      Mois = m;
      Jour = j;
      Date = FormatDateTime("dd/mm/yyyy", d);
      return;
    }
  }
  Annee = Mois = Jour = 0;
  Date.clear();
}

void TFactureKELFactMetier::ChoisirNumeros() {
  const std::string lu = FacturePaniere->Piece().Text;
  // The number read on the document goes to Facture when the journal keeps invoice numbers, and
  // Piece is then the one after JNL_DER_PIECE; otherwise it goes to Piece. ControlerFacture makes
  // the same distinction when it looks for duplicates.
  if (JournalAvecNumFacture(Journal)) {
    auto q = RequeteMetier("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = " + LitteralMetier(Journal));
    Piece = q->Eof() ? std::string() : IncrementerNumeroPiece(q->Fields()[0]->AsString());
    Facture = lu;
  } else {
    Piece = lu;
    Facture.clear();
  }
}

void TFactureKELFactMetier::LigneTiers() {
  TLigneEcrKELFact& l = FLignes[0];
  l = TLigneEcrKELFact();
  const std::string lu = FacturePaniere->NomCompte().Text;
  if (KELFact::CompteExiste(lu)) {
    // For a Factur-X invoice outside company access, the account found by SIREN is tried first,
    // then the one found by intra-community number, each kept only if it exists. Failing both, the
    // text read is taken without its spaces and unchecked, "ABC 12" becoming "ABC12". In the other
    // cases an unknown account leaves Compte empty.
    l.Compte = lu;
  } else if (FacturePaniere->FacturX() && !AccesEntrepriseMetier()) {
    const std::string siren = FacturePaniere->TiersSelonSiren();
    const std::string intracom = FacturePaniere->TiersSelonIntracom();
    if (!siren.empty() && KELFact::CompteExiste(siren)) l.Compte = siren;
    else if (!intracom.empty() && KELFact::CompteExiste(intracom)) l.Compte = intracom;
    else l.Compte = StringReplace(lu, " ", "", rfReplaceAll);
  }
  const int32_t nature = NatureJournal();
  if (nature < 0) return;
  const bool avoir = FacturePaniere->Avoir();
  // The sign is dropped because the side carries it: a purchase of 120 is credited to the third
  // party, a purchase credit note of 120 is debited, and sales are the reverse.
  const Currency ttc = AbsoluMetier(FacturePaniere->MontantTTC().Montant);
  if ((nature == 1 && !avoir) || (nature == 2 && avoir)) l.Credit = ttc;
  else l.Debit = ttc;
}

void TFactureKELFactMetier::ChoisirLibelle() {
  Libelle.clear();
  if (!FacturePaniere->CommentaireDoc().empty() && KELFact::RepriseCommentaireDocLibelleEcr()) {
    Libelle = FacturePaniere->CommentaireDoc();
    return;
  }
  for (const std::string& compte : {FLignes[0].Compte, FacturePaniere->NomCompte().Text}) {
    if (compte.empty()) continue;
    auto q = RequeteMetier("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + LitteralMetier(compte));
    if (!q->Eof()) {
      Libelle = q->Fields()[0]->AsString();
      return;
    }
  }
}

// Uses the date read on the document, not Date, which is empty when the entry control refused it,
// so VAT rates still follow the invoice's day. An unreadable date gives today.
TDateTime TFactureKELFactMetier::DateFacture() const {
  TDateTime d = 0;
  return TryStrToDate(FacturePaniere->Date().Text, d) ? d : std::floor(Now());
}

// Tries the third party's associated account first, then, with the PAR_GESTION_MULTI_HT setting
// on, the accounts in CompteurHT's order. With ControleCodeTVA, an account passes only if its VAT
// code has exactly this rate on the invoice date, so a base at 20 never lands on an account coded
// at 10. Empty when none fits.
std::string TFactureKELFactMetier::CompteHTPourTaux(Currency Taux, bool ControleCodeTVA) {
  const TDateTime date = DateFacture();
  std::vector<std::string> candidats;
  for (auto q = RequeteMetier("SELECT TVA_CODE FROM TVA"); !q->Eof(); q->Next()) {
    const std::string code = q->Fields()[0]->AsString();
    Currency taux;
    if (LireTauxTVA(code, taux, date) && taux == Taux &&
        std::find(candidats.begin(), candidats.end(), code) == candidats.end())
      candidats.push_back(code);
  }
  auto candidat = [&](const std::string& code) {
    return !ControleCodeTVA || std::find(candidats.begin(), candidats.end(), code) != candidats.end();
  };
  const std::string tiers = FLignes[0].Compte;
  const bool multiHT = GestionMultiHTMetier();
  std::string choisi;
  auto ref = RequeteMetier("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + LitteralMetier(tiers));
  if (!ref->Eof()) {
    const std::string associe = ref->Fields()[0]->AsString();
    // The associated account open to entry with a candidate code. An intra-community one refused for a rate
    // by the table's reading is taken all the same by the second reading, which does not look at the flag.
    auto a = RequeteMetier("SELECT CPT_CODE, TVA_CODE FROM COMPTE WHERE CPT_CODE = " + LitteralMetier(associe) +
                           " AND CPT_INTERDIT_SAISIE = FALSE");
    if (!a->Eof() && candidat(a->FieldByName("TVA_CODE").AsString())) choisi = a->FieldByName("CPT_CODE").AsString();
  }
  if (!choisi.empty()) {
    if (multiHT && CompteurHT && CompteurHT->Actif() && CompteurHT->CptCode() == tiers) CompteurHT->Incrementer(choisi);
    return choisi;
  }
  // With the code check on and no candidate code, no account could pass, so the counter is not
  // even loaded.
  if (multiHT && CompteurHT && (!ControleCodeTVA || !candidats.empty())) {
    if (!CompteurHT->Actif() || CompteurHT->CptCode() != tiers) CompteurHT->Charger(tiers);
    for (CompteurHT->First(); !CompteurHT->Eof(); CompteurHT->AllerAuSuivant()) {
      auto a = RequeteMetier("SELECT CPT_CODE, TVA_CODE, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE FROM COMPTE WHERE CPT_CODE = " +
                             LitteralMetier(CompteurHT->AchCptCode()));
      if (a->Eof() || BooleenMetier(*a, "CPT_INTERDIT_SAISIE") || !candidat(a->FieldByName("TVA_CODE").AsString())) continue;
      if (Taux != Currency() && BooleenMetier(*a, "CPT_INTRA_COMM")) continue;
      return a->FieldByName("CPT_CODE").AsString();
    }
  }
  return std::string();
}

std::string TFactureKELFactMetier::CompteTVA(const std::string& CompteHT, const std::string& CodeTVA) const {
  std::string deductible, collecte;
  Currency taux;
  LireComptesTVA(CodeTVA, deductible, collecte, DateFacture(), taux);
  auto commence = [&](const char* racine) { return CompteHT.rfind(racine, 0) == 0; };
  std::string r;
  // 765 has to be tested before 7, which would also match it: 765000 gives the deductible account,
  // 707000 the collected one, and 607000 the deductible one by default.
  if (commence("765")) r = deductible;
  else if (commence("654") || commence("665")) r = collecte;
  else if (commence("7") || commence("4887")) r = collecte;
  else r = deductible;
  return r == "ONI" ? std::string() : r;
}

void TFactureKELFactMetier::LignesBases() {
  TLigneEcrKELFact& tiers = FLignes[0];
  const bool tiersAuDebit = tiers.Debit != Currency();
  for (int i = 1; i <= 4; ++i) FLignes[i] = TLigneEcrKELFact();
  if (KELFact::NePasGenererTVA(tiers.Compte, "0")) {
    FLignes[1].Compte = CompteHTPourTaux(FacturePaniere->LMontantHT(0).Taux, false);
    if (tiersAuDebit) FLignes[1].Credit = tiers.Debit;
    else FLignes[1].Debit = tiers.Credit;
    return;
  }
  for (int i = 1; i <= 4; ++i) {
    TLigneEcrKELFact& l = FLignes[i];
    const TKELPositionMontant& base = FacturePaniere->LMontantHT(i - 1);
    const TKELPositionMontant& tva = FacturePaniere->LMontantTVA(i - 1);
    l.Compte = CompteHTPourTaux(base.Taux, true);
    if (!l.Compte.empty()) {
      auto q = RequeteMetier("SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + LitteralMetier(l.Compte));
      l.CodeTva = q->Eof() ? std::string() : q->Fields()[0]->AsString();
    }
    // The amount is set even when no account was found. ControlerFacture skips a line without
    // accounts, so the gap shows up there as nonEquilibre.
    const Currency montant = AbsoluMetier(base.Montant);
    (tiersAuDebit ? l.Credit : l.Debit) = montant;
    if (l.CodeTva.empty()) continue;
    try {
      l.CompteTVA = CompteTVA(l.Compte, l.CodeTva);
      Currency montantTVA = AbsoluMetier(tva.Montant);
      Currency taux;
      LireTauxTVA(l.CodeTva, taux, DateFacture());
      // VAT is computed only when the document gives none: a base of 100 at 20 gives 100 * 20 /
      // 100 = 20.
      if (montantTVA == Currency() && taux != Currency() && montant != Currency())
        montantTVA = KELFormater::ArrondiMonnetaire(montant.EnDouble() * taux.EnDouble() / 100);
      (tiersAuDebit ? l.CreditTVA : l.DebitTVA) = montantTVA;
    } catch (const std::exception&) {
      // A failed VAT reading costs only the VAT: with 120 for the third party and a base of 100,
      // the entry is 20 short, which ControlerFacture reports.
      l.DebitTVA = l.CreditTVA = Currency();
    }
  }
}

// Fills a proposal on each base whose account starts with 2 and has a row in PARAM_COMPTE_IMMO.
// Recording it is left to KELImmo::EnregistrerImmobilisationKELFact. The asset number depends on
// the date, so nothing is proposed without an accepted one.
void TFactureKELFactMetier::Immobilisations() {
  if (Date.empty()) return;
  TDateTime date = 0;
  if (!TryStrToDate(Date, date)) return;
  for (int i = 1; i <= 4; ++i) {
    TLigneEcrKELFact& l = FLignes[i];
    if (l.Compte.rfind("2", 0) != 0) continue;
    auto p = RequeteMetier("SELECT * FROM PARAM_COMPTE_IMMO WHERE CPT_CODE = " + LitteralMetier(l.Compte));
    if (p->Eof()) continue;
    TEnregImmoKELFact& im = l.ImmoKELFact;
    im.ImmNum = KELImmo::GenererNumeroImmobilisationParDate(date);
    if (im.ImmNum.empty()) continue;
    auto montant = [&](const char* champ) {
      return p->FieldByName(champ).IsNull() ? Currency() : Currency::DepuisDouble(p->FieldByName(champ).AsFloat());
    };
    im.DateImmo = date;
    im.ImmCompte = l.Compte;
    im.ImmLibelle = Libelle;
    auto lib = RequeteMetier("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + LitteralMetier(FLignes[0].Compte));
    im.ImmFournisseur = lib->Eof() ? std::string() : lib->Fields()[0]->AsString();
    im.ImmTVACode = l.CodeTva;
    // The value and both depreciation bases are the amount before VAT, taken from whichever side
    // the line uses.
    im.ImmVal = im.ImmEcoBase = im.ImmFisBase = l.Debit != Currency() ? l.Debit : l.Credit;
    im.ImmTVA = l.DebitTVA != Currency() ? l.DebitTVA : l.CreditTVA;
    im.ImmEcoMode = p->FieldByName("PCI_ECO_MODE").AsString();
    im.ImmEcoDuree = montant("PCI_ECO_DUREE");
    im.ImmEcoTaux = montant("PCI_ECO_TAUX");
    im.ImmEcoCoef = montant("PCI_ECO_COEFF");
    im.ImmUOEco = p->FieldByName("PCI_UO_ECO").AsString();
    im.ImmTotalUOEco = montant("PCI_TOTAL_UO_ECO");
    im.ImmFisMode = p->FieldByName("PCI_FIS_MODE").AsString();
    im.ImmFisDuree = montant("PCI_FIS_DUREE");
    im.ImmFisTaux = montant("PCI_FIS_TAUX");
    Currency coef;
    im.ImmFisCoef = TryStrToCurr(p->FieldByName("PCI_FIS_COEFF").AsString(), coef) ? coef : Currency();
    im.ImmUOFis = p->FieldByName("PCI_UO_FIS").AsString();
    im.ImmTotalUOFis = montant("PCI_TOTAL_UO_FIS");
    im.ImmStatut = 1;
  }
}

// Gathers all the errors rather than stopping at the first, so one call tells everything that
// remains to be completed.
TErreurFactMetier TFactureKELFactMetier::ControlerFacture() const {
  TErreurFactMetier r;
  if (Journal.empty()) r.insert(manqueJournal);
  if (Date.empty()) r.insert(manqueDate);
  if (FLignes[0].Compte.empty()) r.insert(manqueTiers);
  if (FLignes[0].Debit == Currency() && FLignes[0].Credit == Currency()) r.insert(manqueMontants);
  if (Piece.empty() && Facture.empty()) r.insert(manquePieceFact);
  Currency debit, credit;
  for (const TLigneEcrKELFact& l : FLignes) {
    if (l.Compte.empty() && l.CompteTVA.empty()) continue;
    debit += l.Debit + l.DebitTVA;
    credit += l.Credit + l.CreditTVA;
  }
  if (debit != credit) r.insert(nonEquilibre);
  // The duplicate search needs the journal, date, third party and number. Missing amounts or an
  // imbalance do not prevent it, so they can be reported together with pieceExistante.
  if (!r.count(manqueJournal) && !r.count(manqueDate) && !r.count(manqueTiers) && !r.count(manquePieceFact)) {
    const bool numFacture = JournalAvecNumFacture(Journal);
    const std::string numero = numFacture ? Facture : Piece;
    TDateTime date = 0;
    TryStrToDate(Date, date);
    // For nature 2 the number is looked up by journal; otherwise it is looked up by the third
    // party's account, since two suppliers may use the same number.
    const bool existe = NatureJournal() == 2
                            ? NumeroPieceExiste(numero, Journal, -1, "", !numFacture, "", date)
                            : NumeroPieceExiste(numero, "", -1, "", !numFacture, FLignes[0].Compte, date);
    if (existe) r.insert(pieceExistante);
  }
  return r;
}

}  // namespace kel
