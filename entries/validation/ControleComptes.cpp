/*
 * Lists the active general accounts that CompteDansPlanReference does not accept and prepares them
 * for display and printing. Executer must run first: it fills FLignes, which Totaux and
 * DonneesEdition read without querying again. DonneesEdition turns the rows into texts,
 * EditionCtlCpte lays those out as table columns, and CreerEditionCtlCpte builds the report from
 * that layout. Actif reads the reference roots and does not depend on Executer.
 */
#include "entries/validation/ControleComptes.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

// A null amount counts as zero, so the subtraction in Executer needs no test of its own.
Currency MontantChamp(TKELQuery& Requete, const char* Champ) {
  const TField& f = Requete.FieldByName(Champ);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

std::string MontantControle(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaireSansZero); }

}  // namespace

bool TControleComptes::Actif() {
  // The root count tested is the one for the chart the dossier is under; a count of zero means
  // there is nothing to compare accounts with.
  const TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  return (DossierSousNPC() ? commun.NbRacineReferenceNPC() : commun.NbRacineReference()) != 0;
}

void TControleComptes::Executer() {
  // Cleared first, so a second run replaces the rows instead of adding to them.
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CPT_CODE, CPT_ASSIMILE, CPT_LIB FROM COMPTE WHERE (CPT_COL = FALSE) AND (CPT_ACT <> \"N\") AND "
      "(CPT_CATEG = \"G\") ORDER BY CPT_CODE");
  TBalanceAnterieure& anterieure = DataModuleBDDCompta().BalanceAnterieure();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    if (CompteDansPlanReference(code, false)) continue;
    TLigneControleCompte l;
    l.Code = code;
    l.Libelle = q->FieldByName("CPT_LIB").AsString();
    l.Assimile = q->FieldByName("CPT_ASSIMILE").AsString();
    std::unique_ptr<TKELQuery> bal = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(code));
    // Keeps "no balance row" apart from "balance of zero": SoldeN stays zero in both cases, but
    // Cellules leaves the cell empty without calling the formatter when there is no row.
    l.AvecBalance = !bal->IsEmpty();
    // Debit minus credit, so a debit of 100 against a credit of 250 gives -150.
    if (l.AvecBalance) l.SoldeN = MontantChamp(*bal, "BAL_DEB_N") - MontantChamp(*bal, "BAL_CRE_N");
    const TAnteriorite& a = anterieure.AnterioriteCompte(code);
    // Index 0 is the year before N and index 1 the one before that.
    l.SoldeN1 = a[0].BAL_SOLDE;
    l.SoldeN2 = a[1].BAL_SOLDE;
    FLignes.push_back(l);
  }
}

std::string TControleComptes::Titre() const { return "Contrôles des comptes (" + PlanReferenceDossier() + ")"; }

std::string TControleComptes::LibelleDossier() const {
  return Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
}

std::string TControleComptes::PiedDePage() const { return RaisonSocialeCabinet(); }

TStringList TControleComptes::Entetes() {
  return {"Compte", "Libellé", "Compte assimilé", "Solde N", "Solde N-1", "Solde N-2"};
}

TStringList TControleComptes::Cellules(const TLigneControleCompte& Ligne) {
  return {Ligne.Code,
          Ligne.Libelle,
          Ligne.Assimile,
          Ligne.AvecBalance ? MontantControle(Ligne.SoldeN) : std::string(),
          MontantControle(Ligne.SoldeN1),
          MontantControle(Ligne.SoldeN2)};
}

TStringList TControleComptes::Totaux() const {
  Currency n, n1, n2;
  for (const TLigneControleCompte& l : FLignes) {
    // A row without a balance still holds a zero SoldeN, so it can be added without a test.
    n = n + l.SoldeN;
    n1 = n1 + l.SoldeN1;
    n2 = n2 + l.SoldeN2;
  }
  return {"Total", "", "", MontantControle(n), MontantControle(n1), MontantControle(n2)};
}

TDonneesEditionCtlCpte TControleComptes::DonneesEdition() const {
  TDonneesEditionCtlCpte d;
  d.Titre = Titre();
  d.Dossier = LibelleDossier();
  d.Pied = PiedDePage();
  for (const TLigneControleCompte& l : FLignes) d.Lignes.push_back(Cellules(l));
  d.Totaux = Totaux();
  return d;
}

TEditionTableau EditionCtlCpte(TDonneesEditionCtlCpte Donnees) {
  TEditionTableau e;
  e.Titre = std::move(Donnees.Titre);
  // Copied here, not moved, because the same text is moved into the foot two lines below.
  e.Cabinet = Donnees.Pied;
  e.Dossier = std::move(Donnees.Dossier);
  e.Pied = std::move(Donnees.Pied);
  // Code, label, assimilated account, then the three balances, on the 190 mm between the margins.
  static constexpr double Largeurs[] = {25, 65, 25, 25, 25, 25};
  const TStringList entetes = TControleComptes::Entetes();
  // Columns from index 3 on, the three balances, get the flag set; Largeurs must keep one width
  // per heading.
  for (size_t c = 0; c < entetes.size(); ++c) e.Colonnes.push_back({entetes[c], Largeurs[c], c >= 3});
  e.Lignes = std::move(Donnees.Lignes);
  e.Totaux = std::move(Donnees.Totaux);
  return e;
}

std::unique_ptr<TQuickRep> CreerEditionCtlCpte(TDonneesEditionCtlCpte Donnees) {
  return CreerEditionTableau(EditionCtlCpte(std::move(Donnees)));
}

}  // namespace kel
