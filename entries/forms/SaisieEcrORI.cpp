// The standard entry form's offers of the year-end assistants (see SaisieEcrStandard.h and OffresORI.h): which
// assistants concern the account keyed or the entry's lines, and their launch through TAppelORI.
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/OffresORI.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Searching from position 0 only makes this a prefix test; an empty Racine matches any text.
bool CommencePar(const std::string& Texte, const std::string& Racine) { return Texte.rfind(Racine, 0) == 0; }

// The followed lists and the fees return live in the revision base, open only with the assistants installed.
bool RevisionOuverte() { return DataModuleBDDGuideRev().DatabaseD_REVISION().Connected(); }

// Sql must name its count NB. The query is read straight after its creation, with no Open, unlike
// one created with false as last argument; no row counts as 0.
int32_t CompterRevision(const std::string& Sql) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Sql);
  return q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
}

}  // namespace

// A blank or non-numeric day is taken as the 1st, but a number that makes no date gives 0: "" in
// April gives 1 April, "31" gives 0. Callers must treat 0 as no date.
TDateTime TSaisieEcrStandard::DateLigneORI(const std::string& Jour) const {
  int32_t j = 0;
  if (!TryStrToInt(Trim(Jour), j) || Trim(Jour).empty()) j = 1;
  if (FAnnee < 1 || FMois < 1 || FMois > 12 || j < 1 ||
      !KELDateHeure::VerifDate(static_cast<uint16_t>(FAnnee), static_cast<uint16_t>(FMois), static_cast<uint16_t>(j)))
    return 0;
  return EncodeDate(FAnnee, FMois, j);
}

// Reads the fields being keyed when the current account begins with Racine and Occurrence is 0,
// and the entry's lines otherwise. If no line matches, Compte stays empty and no label or rate is
// looked up.
TValeurORI TSaisieEcrStandard::ValeurORILigne(const std::string& Racine, int32_t Occurrence) const {
  TValeurORI v;
  auto depuisLigne = [&](const TLigneEcriture& l) {
    v.Compte = Trim(l.CPT_CODE);
    // A non-zero credit decides the side; a line with neither amount comes out as a debit of zero.
    const bool credit = l.LE_CRE_ORG != Currency();
    v.Montant = credit ? l.LE_CRE_ORG : l.LE_DEB_ORG;
    v.TypeMontant = credit ? 'C' : 'D';
  };
  const int32_t nb = NbLignesSaisies();
  if (!CommencePar(FCompteCourant, Racine) || Occurrence > 0) {
    int32_t compte = 0;
    for (int32_t i = 0; i < nb; ++i) {
      const TLigneEcriture l = FGenererEcriture->LLignes(i);
      if (!CommencePar(Trim(l.CPT_CODE), Racine)) continue;
      if (++compte != Occurrence && Occurrence > 0) continue;
      depuisLigne(l);
      v.Libelle = l.LE_LIB;
      v.Piece = l.LE_PIECE;
      v.Date = DateLigneORI(std::to_string(l.LE_JOUR));
      v.CodeTVA = l.TVA_CODE;
      break;
    }
  } else {
    v.Compte = FCompteCourant;
    v.Libelle = FVue.Texte(zseLibelle);
    v.Piece = FVue.Texte(zsePiece);
    const bool credit = FVue.Montant(zseDebit) == Currency();
    v.Montant = credit ? FVue.Montant(zseCredit) : FVue.Montant(zseDebit);
    v.TypeMontant = credit ? 'C' : 'D';
    // With no amount keyed yet, the last line on the root supplies account, amount and side
    // together; label, piece, day and VAT code still come from the fields.
    if (v.Montant == Currency())
      for (int32_t i = nb - 1; i >= 0; --i) {
        const TLigneEcriture l = FGenererEcriture->LLignes(i);
        if (!CommencePar(Trim(l.CPT_CODE), Racine)) continue;
        depuisLigne(l);
        break;
      }
    v.Date = DateLigneORI(FVue.Texte(zseJour));
    v.CodeTVA = FVue.Texte(zseCodeTVA);
  }
  // The rate depends on the date, so a day that makes no date leaves it unread.
  if (!v.CodeTVA.empty() && v.Date != 0) LireTauxTVA(v.CodeTVA, v.TauxTVA, v.Date);
  if (!v.Compte.empty()) v.LibelleCompte = LibelleCompte(v.Compte);
  return v;
}

// Says whether an assistant has anything to do for this account, beyond the user's right and the
// journal's nature, which AfficherORI has already filtered.
bool TSaisieEcrStandard::ORIApplicable(int32_t Rang, const std::string& Compte) {
  switch (Rang) {
    case oriDAS2: {
      if (!AutoriserFonction("RDA2") || !RevisionOuverte()) return false;
      const std::string fournisseur = CompteLigneCommencantPar("F");
      // In a purchase journal the supplier is offered only while its third party is not yet in
      // DAS2. Without a supplier line the test falls through to the treasury one, which is then
      // false.
      if (NatureJournal() == njAchat && !fournisseur.empty()) {
        const int32_t tiers = CodeTiersDuCompte(fournisseur, true);
        return tiers > 0 && CompterRevision(Format("SELECT COUNT(TIER_CODE) AS NB FROM DAS2 WHERE TIER_CODE = %d",
                                                   tiers)) == 0;
      }
      return NatureJournal() == njTresorerie;
    }
    // Charges and income share the CHARGE_LISTE table: an account already in it is not offered
    // again.
    case oriChargesPeriodiques:
    case oriProduitsPeriodiques:
      return RevisionOuverte() && CompterRevision("SELECT COUNT(CPT_CODE) AS NB FROM CHARGE_LISTE WHERE CPT_CODE = " +
                             KELValSQLJet::Instance().Texte(Compte)) == 0;
    case oriFNP:
    case oriANP:
    case oriFAE:
    case oriAAE: {
      // Offered only for a day after the revision date; a day that makes no date offers nothing.
      const TDateTime date = DateLigneORI(FVue.Texte(zseJour));
      return date != 0 && DateRevision() < date;
    }
    case oriImmobilisations: return !ModeBordereau();
    case oriSubvention: {
      const TValeurORI v = ValeurORILigne(Compte, 0);
      return v.TypeMontant == 'C' && v.Montant > Currency();
    }
    // The loan is looked for on root "164" whatever account was passed, and must be a credit above
    // zero.
    case oriEmprunt: {
      const TValeurORI v = ValeurORILigne("164", 0);
      return v.TypeMontant == 'C' && v.Montant > Currency();
    }
    default: return true;
  }
}

// Rebuilds every offer from scratch. Outside account mode the right alone makes an offer visible;
// in account mode the journal's nature must also be listed, and an account on one of the roots
// must pass ORIApplicable.
void TSaisieEcrStandard::AfficherORI(bool ModeCompte) {
  const std::string compteCourant = FCompteCourant;
  FModeCompteORI = ModeCompte;
  const bool compteSaisi = !Trim(FVue.Texte(zseCompte)).empty();
  const int32_t nature = JournalTrouve() ? NatureJournal() : -1;
  const int32_t nb = NbLignesSaisies();
  for (int32_t rang = 0; rang < NbOffresORI; ++rang) {
    const TLigneTableORI& ligne = TableOffresORI()[static_cast<size_t>(rang)];
    TOffreORI& offre = FOffresORI[static_cast<size_t>(rang)];
    offre = TOffreORI();
    offre.Tag = 1;
    if (!AutoriserFonction(ligne.Droit)) continue;
    if (!ModeCompte) {
      offre.Visible = true;
      continue;
    }
    bool natureOk = false;
    for (const std::string& n : ValeursORI(ligne.Natures)) {
      int32_t valeur = -2;
      natureOk = natureOk || (TryStrToInt(n, valeur) && valeur == nature);
    }
    if (!natureOk) continue;
    std::vector<std::string> comptesLignes;
    for (const std::string& racine : ValeursORI(ligne.Racines)) {
      // The account being keyed takes precedence for its root: the entry's lines are not searched
      // for that root.
      if (CommencePar(FCompteCourant, racine) && compteSaisi) {
        offre.Visible = ORIApplicable(rang, FCompteCourant);
        offre.Hint = FCompteCourant;
        continue;
      }
      for (int32_t i = 0; i < nb; ++i) {
        const std::string compte = Trim(FGenererEcriture->LLignes(i).CPT_CODE);
        if (!CommencePar(compte, racine) || !ORIApplicable(rang, compte)) continue;
        offre.Visible = true;
        // Each match overwrites the hint, so the last matching line names the account AccederORI
        // will use, while all of them go to the sub-items.
        offre.Hint = compte;
        comptesLignes.push_back(compte);
      }
    }
    SousItemsORI(comptesLignes, offre);
  }
  FVue.AfficherOffresORI(FOffresORI, ModeCompte);
  if (ModeCompte && !compteCourant.empty() && !CompteExiste(compteCourant))
    throw EGestion(Format("AfficherORI : compte \"%s\" non trouvé !", compteCourant));
}

// Makes the assistants available again for proposal after validation, which LancerORI switches off
// one by one. Nothing is offered in client access.
void TSaisieEcrStandard::RafraichirORI() {
  if (DataModuleBDDCommun().ModeAccesClient()) return;
  FAjouterORI.fill(true);
  AfficherORI(false);
}

// The flag drops only if the assistant really opened and its offer is a single one, so that
// validation does not propose it a second time.
void TSaisieEcrStandard::LancerORI(int32_t Rang, const std::string& Compte, int32_t Position) {
  // The marketable securities follow the entry's last line on the account.
  if (OuvrirAssistantLignesORI(AppelORI(), *FGenererEcriture, Rang, Compte, Position,
                               Compte.empty() ? ToutesLignesORI : DerniereLigneRacine(Compte)) &&
      OffreUniqueORI(Rang)) FAjouterORI[static_cast<size_t>(Rang)] = false;
}

// Concerns a new entry only (-1), and only while the dossier's PAR_LIAISON_ORI is off. An offer
// already opened by hand has Tag 0 and is passed over, as is one whose flag LancerORI has dropped.
void TSaisieEcrStandard::ProposerORIApresValidation() {
  if (FNumEcr != -1 || BooleenParametreDossier("PAR_LIAISON_ORI")) return;
  for (const int32_t rang : {oriImmobilisations, oriRepartition, oriEmprunt, oriSubvention}) {
    const TOffreORI& offre = FOffresORI[static_cast<size_t>(rang)];
    if (offre.Visible && offre.Tag == 1 && FAjouterORI[static_cast<size_t>(rang)]) LancerORI(rang, "", 0);
  }
}

// Searches from the end, so the highest index wins; -1 means no line on the root.
int32_t TSaisieEcrStandard::DerniereLigneRacine(const std::string& Racine) const {
  for (int32_t i = NbLignesSaisies() - 1; i >= 0; --i)
    if (CommencePar(Trim(FGenererEcriture->LLignes(i).CPT_CODE), Racine)) return i;
  return -1;
}

void TSaisieEcrStandard::AccederORI(int32_t Rang) {
  if (Rang < 0 || Rang >= NbOffresORI) return;
  // Marked before the launch, so that ProposerORIApresValidation skips this offer until
  // AfficherORI rebuilds it with Tag 1.
  FOffresORI[static_cast<size_t>(Rang)].Tag = 0;
  if (!FModeCompteORI) {
    LancerAssistantORI(TableOffresORI()[static_cast<size_t>(Rang)].Code);
    return;
  }
  AccederCompteORI(Rang, FOffresORI[static_cast<size_t>(Rang)].Hint, 0);
  FVue.Focaliser(FRetourFocus);
}

// The periodic and DAS2 offers add to a followed list in the revision base; the others open an
// assistant. DAS2 ignores the account at position 0, where AccederORI passes the offer's hint, and
// finds the fees line itself.
void TSaisieEcrStandard::AccederCompteORI(int32_t Rang, const std::string& Compte, int32_t Position) {
  switch (Rang) {
    case oriChargesPeriodiques: AjouterCompteSuiviORI(Compte, false); break;
    case oriProduitsPeriodiques: AjouterCompteSuiviORI(Compte, true); break;
    case oriDAS2: AjouterTiersDAS2(Position > 0 ? Compte : std::string()); break;
    default: LancerORI(Rang, Compte, Position); break;
  }
}

void TSaisieEcrStandard::AjouterCompteSuiviORI(const std::string& Compte, bool Produits) {
  const std::string compte = !Compte.empty() ? Compte : CompteLigneCommencantPar(Produits ? "7" : "6");
  if (compte.empty()) return;
  const char* daz = Produits ? "Produits périodiques" : "Charges périodiques";
  if (KelMessageDlg::Afficher(Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"%s\" ?", compte, daz),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      "INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES (" + KELValSQLJet::Instance().Texte(compte) + ")");
  // The account is now in CHARGE_LISTE, so rebuilding the offers withdraws the one just accepted.
  AfficherORI(true);
}

// The fees account only opens the way: what is stored is the third party of the entry's supplier
// account. With fees but no supplier, a treasury journal opens the assistant instead; without fees
// nothing happens.
void TSaisieEcrStandard::AjouterTiersDAS2(const std::string& Compte) {
  const std::string honoraires = !Compte.empty() ? Compte : CompteLigneCommencantPar("622");
  const std::string fournisseur = CompteLigneCommencantPar("F");
  if (!honoraires.empty() && !fournisseur.empty()) {
    if (KelMessageDlg::Afficher(Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"DAS2\" ?", fournisseur),
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    const int32_t tiers = CodeTiersDuCompte(fournisseur, true);
    // A supplier account with no third party has nothing to insert, even after the user has
    // agreed.
    if (tiers <= 0) return;
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO DAS2 (TIER_CODE, TIER_COM) VALUES (%d, '')", tiers));
    AfficherORI(true);
  } else if (!honoraires.empty() && NatureJournal() == njTresorerie) {
    LancerAssistantORI(coDAS2);
  }
}

}  // namespace kel
