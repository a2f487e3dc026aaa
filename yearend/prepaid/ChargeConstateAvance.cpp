/*
 * Manages year-end cut-off items in four modes, prepaid expenses, deferred income, accrued
 * expenses and accrued income, and turns them into one accounting entry per mode. An item is
 * either built from an entry line or read from CHARGE_CONSTATE_AVANCE, then written back to that
 * table. Generation does not take items from memory: it reads the table again, so an item must be
 * saved before it can appear in the entry. The mode selects a row of a constant table that
 * supplies the reference, titles, origin code and parameter column used throughout. Generation
 * runs in two stages, one that checks the items and fills the entry assistant, and one that
 * reconciles, previews or generates directly from that assistant.
 */
#include "yearend/prepaid/ChargeConstateAvance.h"

#include <cmath>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/PlanComptable.h"
#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

const KELValSQL& LitCCA() { return KELValSQLJet::Instance(); }

// The mode value is used directly as the index into this table, so the rows must stay in the order
// of the mode enumeration. The reference in the second column also serves to find or delete the
// entry generated earlier for the mode; changing it would cut the link with entries already
// posted.
const TModeConstateAvance Modes[] = {
    {coChargeConstateeAvance, "RCCA", "ORI_RCCA", "Charges constatées d'avance", "charges constatées d'avance",
     taoChargeConstateAvance, "TIQRAsChargeConstateAvance", "CPC_CCA"},
    {coProduitConstateAvance, "RPCA", "ORI_RPCA", "Produits constatés d'avance", "produits constatés d'avance",
     taoProduitConstateAvance, "TIQRAsProduitConstateAvance", "CPC_PCA"},
    {coChargeAPayer, "RCAP", "ORI_RCAP", "Charges à payer", "charges à payer", taoChargeAPayer, "TIQRAsChargeAPayer",
     "CPC_CAP"},
    {coProduitARecevoir, "RPAR", "ORI_RPAR", "Produits à recevoir", "produits à recevoir", taoProduitARecevoir,
     "TIQRAsProduitRecevoir", "CPC_PAR"},
};

// Reduces a null date, and any value whose whole part is 1 or less, to 0, which the rest of the
// code treats as "no date". For example 1.75 gives 0, while 2.5 is returned unchanged with its
// time part.
TDateTime DateCCA(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return std::floor(d) <= 1 ? 0 : d;
}

std::string MonnaieCCA(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

}  // namespace

// Returns a pointer into the constant table, which the caller must not free, or null when the mode
// is out of range. Callers test for null before using the row.
const TModeConstateAvance* ModeConstateAvance(int32_t Mode) {
  if (Mode < tcaChargeConstateAvance || Mode > tcaProduitRecevoir) return nullptr;
  return &Modes[Mode];
}

// ---- The item ---------------------------------------------------------------------------------------------------

TypeEnregChargeConstateAvance InitialiserEnregCharge(TTypeConstateAvance Mode) {
  // A new item starts at 100 percent, so the whole amount is carried over until the user sets a
  // percentage or a prorata.
  TypeEnregChargeConstateAvance e;
  e.Mode = Mode;
  e.Pourcentage = Currency::DepuisEntier(100);
  e.RevNp1 = RevisionApresFinExercice();
  if (const TModeConstateAvance* m = ModeConstateAvance(Mode)) {
    // The default regularisation account comes from the file's parameters, in the column belonging
    // to the mode. It may come back empty; generation then refuses the item if its amount is not
    // zero.
    e.CptRegul = Trim(LireValeurDossierCompte("CHARGE_PARAM_COMPTE", m->ColonneRegul, nullptr,
                                              TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
    e.LibelleEcriture = m->Titre;
  }
  return e;
}

// Builds the item attached to an entry line. A NumeroEnreg of -1 means that no item exists yet,
// and the values are taken from the line; any other number loads the stored item. In both cases
// the mode, line link and document reference are then replaced by the arguments. Nothing is saved
// here.
TypeEnregChargeConstateAvance EnregChargeDeLigne(TTypeConstateAvance Mode, int32_t NumeroEnreg, int32_t LeCode,
                                                 const std::string& EcrGed) {
  TypeEnregChargeConstateAvance e;
  if (NumeroEnreg != -1) {
    e = LireEnregCharge(NumeroEnreg);
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_LIB, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, TVA_CODE FROM ECRITURE INNER JOIN "
               "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (LE_CODE = %d)",
               LeCode));
    if (q->Eof()) throw EGestion(Format("La ligne d'écriture %d est introuvable !", LeCode));
    e = InitialiserEnregCharge(Mode);
    e.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    // The amount is kept without its sign, whichever side the line is on: debit 0 and credit 250
    // give a balance of -250 and an amount of 250.
    const Currency solde = q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
    e.Montant = KELFormater::ArrondiMonnetaire(solde < Currency() ? -solde : solde);
    // Equal to the full amount because the item has just been initialised at 100 percent.
    e.MontantConstateAvance = e.Montant;
    e.LibelleEcriture = q->FieldByName("LE_LIB").AsString();
    e.Cocher = true;
    e.Generer = false;
    e.CodeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
    if (!e.CodeTVA.empty()) {
      // For a new item the VAT rate is looked up at the date of the entry itself, not at the
      // revision date.
      const TDateTime date = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                        q->FieldByName("LE_JOUR").AsInteger());
      Currency taux;
      if (LireTauxTVA(e.CodeTVA, taux, date)) e.TauxTVA = taux;
      e.DateTVAValid = DateValiditeTVA(e.CodeTVA, e.TauxTVA, date);
    }
  }
  e.Mode = Mode;
  e.LeCode = LeCode;
  // -1 marks an item linked through its entry line rather than through a whole entry;
  // LireEnregCharge sets the same value when it resolves such a link.
  e.EcrCode = -1;
  e.ECRGed = EcrGed;
  return e;
}

// Loads a stored item and completes what the table leaves open: the computed amount, a default VAT
// code and the entry line. These completions stay in memory until EnregistrerLigne is called.
// Throws EGestion if the code does not exist.
TypeEnregChargeConstateAvance LireEnregCharge(int32_t CcaCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT * FROM CHARGE_CONSTATE_AVANCE WHERE CCA_CODE = %d", CcaCode));
  if (q->Eof()) throw EGestion("Elément introuvable !");
  TypeEnregChargeConstateAvance e;
  const bool np1 = RevisionApresFinExercice();
  e.NumeroEnreg = CcaCode;
  e.EcrCode = q->FieldByName("ECR_CODE").IsNull() ? 0 : q->FieldByName("ECR_CODE").AsInteger();
  e.LeCode = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
  e.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
  e.CptRegul = Trim(q->FieldByName("CCA_CPT_REGUL").AsString());
  e.LibelleEcriture = q->FieldByName("CCA_LIB").AsString();
  e.Mode = static_cast<TTypeConstateAvance>(q->FieldByName("CCA_MODE").AsInteger());
  e.Montant = q->FieldByName("CCA_MT_SAISIE").AsCurrency();
  e.Pourcentage = q->FieldByName("CCA_POURCENTAGE").AsCurrency();
  e.Prorata.Dividende = q->FieldByName("CCA_DIVIDENDE").AsCurrency();
  e.Prorata.Diviseur = q->FieldByName("CCA_DIVISEUR").AsCurrency();
  // The carried-over amount is not stored; it is recomputed from the prorata, the percentage and
  // the entered amount, so it cannot drift from them.
  e.MontantConstateAvance = CalculerMontantConstateAvance(e.Prorata, e.Pourcentage, e.Montant);
  e.MontantConstateAvanceNM1 = q->FieldByName("CCA_MT_SAISIE_NM1").AsCurrency();
  e.Cocher = q->FieldByName("CCA_COCHER").AsBoolean();
  e.Generer = q->FieldByName("CCA_GENERER").AsBoolean();
  e.RevNp1 = q->FieldByName("CCA_REV_NP1").AsBoolean();
  // The document columns shift by one year when the revision falls after the year end: ECR_GED_NP1
  // is then the current document and ECR_GED the previous one. Otherwise ECR_GED is current and
  // ECR_GED_NM1 previous. EnregistrerLigne must use the same mapping, or documents would change
  // year on saving.
  e.ECRGed = q->FieldByName(np1 ? "ECR_GED_NP1" : "ECR_GED").AsString();
  e.EcrGedNM1 = q->FieldByName(np1 ? "ECR_GED" : "ECR_GED_NM1").AsString();
  if (GestionAnalytiqueActive()) {
    e.SecN1 = Trim(q->FieldByName("SEC_N1").AsString());
    e.SecN2 = Trim(q->FieldByName("SEC_N2").AsString());
    e.SecN3 = Trim(q->FieldByName("SEC_N3").AsString());
    e.CrCode = Trim(q->FieldByName("CR_CODE").AsString());
  }
  // VAT is kept only for the two "constaté d'avance" modes; for the other two the VAT fields keep
  // their initial values.
  if (e.Mode == tcaChargeConstateAvance || e.Mode == tcaProduitConstateAvance) {
    e.CodeTVA = Trim(q->FieldByName("CCA_CODE_TVA").AsString());
    if (!e.CodeTVA.empty()) {
      e.TauxTVA = q->FieldByName("CCA_TAUX_TVA").AsCurrency();
      e.DateTVAValid = DateCCA(q->FieldByName("CCA_DATE_TVA_VALIDE"));
    } else {
      // Without a stored VAT code, the one set on the account is proposed, with its rate at the
      // revision date. The rate and validity date are filled only if a rate is found.
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + LitCCA().Texte(e.Compte));
      if (!c->Eof()) e.CodeTVA = Trim(c->FieldByName("TVA_CODE").AsString());
      Currency taux;
      if (!e.CodeTVA.empty() && LireTauxTVA(e.CodeTVA, taux, DateRevision())) {
        e.TauxTVA = taux;
        e.DateTVAValid = DateValiditeTVA(e.CodeTVA, taux, DateRevision());
      }
    }
  }
  // An item that knows its entry but not its line is matched by account and balance within that
  // entry.
  if (e.EcrCode > 0 && e.LeCode == 0) {
    std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) AND (CPT_CODE = %s) AND "
                              "((LE_DEB_PIV - LE_CRE_PIV) = %s)",
                              e.EcrCode, LitCCA().Texte(e.Compte), KELValSQL::Monnaie(e.Montant)));
    std::vector<int32_t> lignes;
    for (; !l->Eof(); l->Next()) lignes.push_back(l->FieldByName("LE_CODE").AsInteger());
    // The line is adopted only when exactly one matches. With two identical lines the choice would
    // be arbitrary, so the link to the entry is left as it was.
    if (lignes.size() == 1) {
      e.LeCode = lignes.front();
      e.EcrCode = -1;
    }
  }
  return e;
}

// Updates the item if its number is found, otherwise adds a record, including when the number
// given no longer exists. Returns the CCA_CODE read after Post, which gives the caller the number
// of a newly added item.
int32_t EnregistrerLigne(const TypeEnregChargeConstateAvance& Enreg) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "CHARGE_CONSTATE_AVANCE", "PrimaryKey", false, mcComplet);
  t->Open();
  if (Enreg.NumeroEnreg >= 0 && t->FindKey({Variant(Enreg.NumeroEnreg)})) t->Edit();
  else KELBdd::AjouterEnreg(*t);
  const bool np1 = RevisionApresFinExercice();
  const auto texte = [&t](const char* Colonne, const std::string& V) { t->FieldByName(Colonne).SetAsString(V); };
  const auto montant = [&t](const char* Colonne, Currency V) { t->FieldByName(Colonne).SetAsFloat(V.EnDouble()); };
  // The entry link is always written as 0; the saved link is the one held by LE_CODE.
  t->FieldByName("ECR_CODE").SetAsInteger(0);
  t->FieldByName("LE_CODE").SetAsInteger(Enreg.LeCode);
  texte("CPT_CODE", Enreg.Compte);
  texte("CCA_CPT_REGUL", Enreg.CptRegul);
  texte("CCA_LIB", Enreg.LibelleEcriture);
  montant("CCA_MT_SAISIE", Enreg.Montant);
  montant("CCA_POURCENTAGE", Enreg.Pourcentage);
  t->FieldByName("CCA_COCHER").SetAsBoolean(Enreg.Cocher);
  t->FieldByName("CCA_GENERER").SetAsBoolean(Enreg.Generer);
  t->FieldByName("CCA_MODE").SetAsInteger(Enreg.Mode);
  montant("CCA_DIVIDENDE", Enreg.Prorata.Dividende);
  montant("CCA_DIVISEUR", Enreg.Prorata.Diviseur);
  montant("CCA_MT_SAISIE_NM1", Enreg.MontantConstateAvanceNM1);
  t->FieldByName("CCA_REV_NP1").SetAsBoolean(Enreg.RevNp1);
  texte(np1 ? "ECR_GED_NP1" : "ECR_GED", Enreg.ECRGed);
  texte(np1 ? "ECR_GED" : "ECR_GED_NM1", Enreg.EcrGedNM1);
  if (GestionAnalytiqueActive()) {
    texte("SEC_N1", Enreg.SecN1);
    texte("SEC_N2", Enreg.SecN2);
    texte("SEC_N3", Enreg.SecN3);
    texte("CR_CODE", Enreg.CrCode);
  }
  if (Enreg.Mode == tcaChargeConstateAvance || Enreg.Mode == tcaProduitConstateAvance) {
    texte("CCA_CODE_TVA", Enreg.CodeTVA);
    montant("CCA_TAUX_TVA", Enreg.TauxTVA);
    // Clearing the column keeps a previously stored validity date from surviving when the item no
    // longer has one.
    if (Enreg.DateTVAValid > 0) t->FieldByName("CCA_DATE_TVA_VALIDE").SetAsDateTime(Enreg.DateTVAValid);
    else t->FieldByName("CCA_DATE_TVA_VALIDE").Clear();
  }
  t->Post();
  return t->FieldByName("CCA_CODE").AsInteger();
}

// ---- Generation -------------------------------------------------------------------------------------------------

int32_t PreparerEcritureConstateAvance(TGenererEcritureAssistant& gen, TTypeConstateAvance Mode, bool Rapprocher,
                                       bool GenAuto, std::string* Refus, TAttente* Attente) {
  const TModeConstateAvance* m = ModeConstateAvance(Mode);
  if (m == nullptr) return -1;
  struct TElement {
    std::string Compte, Regul, Lib, Ged, CodeTVA, N1, N2, N3, Cr;
    Currency Montant, Pourcentage;
    TProrata Prorata;
    TDateTime DateTVA = 0;
  };
  // All items are loaded first, which closes the query before any message is shown and lets the
  // account check cover the whole list before the first line is added.
  std::vector<TElement> elements;
  {
    const std::string condition = AjouterFiltreRevNP1(Format("(CCA_MODE = %d)", static_cast<int>(Mode)), "CCA_REV_NP1", false);
    // Reconciliation takes every item of the mode, ticked or not, whereas generation takes only
    // the ticked ones.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT * FROM CHARGE_CONSTATE_AVANCE WHERE %s %s ORDER BY CPT_CODE, CCA_CODE", condition,
                                Rapprocher ? "" : "AND (CCA_COCHER = TRUE)"));
    for (; !q->Eof(); q->Next()) {
      TElement e;
      e.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
      e.Regul = Trim(q->FieldByName("CCA_CPT_REGUL").AsString());
      e.Lib = q->FieldByName("CCA_LIB").AsString();
      e.Ged = q->FieldByName("ECR_GED").AsString();
      e.CodeTVA = Trim(q->FieldByName("CCA_CODE_TVA").AsString());
      e.DateTVA = DateCCA(q->FieldByName("CCA_DATE_TVA_VALIDE"));
      e.N1 = Trim(q->FieldByName("SEC_N1").AsString());
      e.N2 = Trim(q->FieldByName("SEC_N2").AsString());
      e.N3 = Trim(q->FieldByName("SEC_N3").AsString());
      e.Cr = Trim(q->FieldByName("CR_CODE").AsString());
      e.Montant = q->FieldByName("CCA_MT_SAISIE").AsCurrency();
      e.Pourcentage = q->FieldByName("CCA_POURCENTAGE").AsCurrency();
      e.Prorata.Dividende = q->FieldByName("CCA_DIVIDENDE").AsCurrency();
      e.Prorata.Diviseur = q->FieldByName("CCA_DIVISEUR").AsCurrency();
      elements.push_back(std::move(e));
    }
  }
  // In automatic mode no question is asked and the existing entry stays in place.
  if (elements.empty()) {
    if (!GenAuto &&
        KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                mtConfirmation, mbYesNo) == mrYes)
      SupprimerEcrituresReference(m->Reference, false, true, false);
    return 0;
  }
  if (!VerifierParametresRevision()) return -1;
  // An item with an amount and no regularisation account would give its entry one line of two: nothing is
  // generated, and the items are named.
  if (!Rapprocher) {
    std::string manquants;
    // Items whose computed amount is zero are let through without an account, since they produce
    // no line.
    for (const TElement& e : elements)
      if (e.Regul.empty() && CalculerMontantConstateAvance(e.Prorata, e.Pourcentage, e.Montant) != Currency())
        manquants += Format("\r - %s (compte %s)", Trim(e.Lib), e.Compte);
    if (!manquants.empty()) {
      const std::string refus = "L'écriture n'est pas générée : ces éléments n'ont pas de compte de régularisation :" + manquants;
      if (Refus) *Refus = refus;
      if (!GenAuto) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      return -1;
    }
  }
  int a, mois, jour;
  DecodeDate(DateRevision(), a, mois, jour);
  const bool analytique = GestionAnalytiqueActive();
  gen.SetGererAnalytique(analytique);
  gen.SetCodeORI(m->CodeORI);
  gen.SousTitre = std::string(m->Titre) + " au " + DateToStr(DateRevision());
  // The entry must be initialised before the loop adds lines to it.
  gen.InitEcriture(a, mois, MonnaieDossier(), JournalRevision(), true, m->Reference);
  if (Attente != nullptr) Attente->SetValeurMax(static_cast<int>(elements.size()));
  int position = 0;
  for (const TElement& e : elements) {
    const Currency A = CalculerMontantConstateAvance(e.Prorata, e.Pourcentage, e.Montant);
    if (Attente != nullptr) {
      Attente->SetTexte("Traitement en cours " + e.Compte);
      Attente->SetPosition(++position);
    }
    // A percentage of zero means the item is calculated by prorata, so the note shows the dividend
    // and divisor instead of a percentage.
    const std::string note =
        e.Pourcentage == Currency()
            ? e.Lib + " montant: " + MonnaieCCA(e.Montant) + " proratisé par " + KELValSQL::Monnaie(e.Prorata.Dividende) + "/" +
                  KELValSQL::Monnaie(e.Prorata.Diviseur) + " = " + MonnaieCCA(A)
            : e.Lib + " montant: " + MonnaieCCA(e.Montant) + " à " + MonnaieCCA(e.Pourcentage) + "% = " + MonnaieCCA(A);
    // Skipped after the progress update, so the wait bar still reaches its maximum, which counts
    // all items.
    if (A == Currency()) continue;
    // A missing account of an item with an analytic setting is offered for creation, in mode 0 only.
    if (Mode == tcaChargeConstateAvance) ProposerCreationCompteAnalytique(e.Compte, e.N1, e.Cr);
    const bool positif = A > Currency();
    const Currency v = positif ? A : -A;
    // Regularisation first for modes 0 and 3 with a positive amount, and for modes 1 and 2 with a negative one;
    // the first line is always the debit.
    const bool regulPremier = (Mode == tcaChargeConstateAvance || Mode == tcaProduitRecevoir) == positif;
    // Adds one side of the pair. Both calls use the same unsigned amount v, one as debit and one
    // as credit, so each item balances on its own.
    const auto ligne = [&](bool Regul, bool Debit) {
      const Currency deb = Debit ? v : Currency(), cre = Debit ? Currency() : v;
      const std::string& compte = Regul ? e.Regul : e.Compte;
      // The regularisation line carries the annex, the origin code and the signed amount A. The
      // line on the item's own account carries a VAT code and date only for deferred income.
      if (Regul) {
        gen.AjouterLigne(jour, "", e.Lib, deb, cre, compte, m->Annexe, m->CodeORI, A, false, 0, 0, "", 0, note, false, e.Ged);
      } else {
        const bool tva = Mode == tcaProduitConstateAvance;
        gen.AjouterLigne(jour, "", e.Lib, deb, cre, compte, tva ? e.CodeTVA : "", tva ? e.DateTVA : 0, note, e.Ged, -1);
      }
      // The analytic split is added straight after its line, with the same debit and credit, and
      // only for accounts that accept it.
      if (analytique && CompteAnalytique(compte)) gen.AjouterAnalytique(e.N1, e.N2, e.N3, deb, cre, e.Cr);
    };
    ligne(regulPremier, true);
    ligne(!regulPremier, false);
  }
  gen.SetFctCode(m->FctCode);
  return static_cast<int32_t>(elements.size());
}

// Runs the preparation, then one of three outcomes: reconciliation, direct generation or preview.
// Only direct generation and an automatic refusal return a result, so null does not by itself mean
// failure: it is also the normal return after a preview or a reconciliation.
std::unique_ptr<TORIGenRetour> GenererEcritureConstateAvance(TTypeConstateAvance Mode, bool Rapprocher, bool GenAuto,
                                                             bool SaisieAnaAuto, bool AvecAttente) {
  const TModeConstateAvance* m = ModeConstateAvance(Mode);
  if (m == nullptr) return nullptr;
  TGenererEcritureAssistant gen;
  int32_t elements = 0;
  std::string refus;
  if (AvecAttente) {
    // The wait window lives only in this block, so it is gone before the reconciliation or preview
    // opens. The callback captures local variables by reference and must run within this function.
    TAttente attente("AttenteGenerer");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&](TAttente* A) { elements = PreparerEcritureConstateAvance(gen, Mode, Rapprocher, GenAuto, &refus, A); };
    attente.Executer();
  } else {
    elements = PreparerEcritureConstateAvance(gen, Mode, Rapprocher, GenAuto, &refus);
  }
  // In automatic mode no message was displayed, so the refusal is handed back in the result's
  // message list. In interactive mode the user has already seen it.
  if (!refus.empty() && GenAuto) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->push_back(refus);
    return r;
  }
  if (elements <= 0) return nullptr;
  if (Rapprocher) {
    gen.SetTitreRapprochement(std::string("Rapprochement Compta/") + m->Titre);
    gen.Rapprocher(nroEcriture, m->CodeORI);
    return nullptr;
  }
  // The entry already bearing this mode's reference is looked up and its number given to the
  // assistant before generating or previewing, so both paths start from the same number.
  gen.NumeroEcritureEuro = ChercherEcritureParReference(m->Reference, true);
  if (GenAuto) return gen.GenererSansPrevisualisation(SaisieAnaAuto);
  gen.Previsualiser();
  return nullptr;
}

}  // namespace kel
