// The print of the reciprocal accounts (see EditionComparaison.h).
#include "yearend/reciprocal/EditionComparaison.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "yearend/reciprocal/OutilsReciproques.h"
#include "yearend/reciprocal/PointageEcritures.h"

namespace kel {

using namespace reciproques;

namespace {

// Two sides of seven cells: 0 to 6 for the open dossier, 7 to 13 for the parallel one. It must
// equal the number of columns declared for the detailed print in EditionComparaison.
constexpr size_t NbColonnesDetail = 14;

std::string MontantEdition(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Used for the debit and credit of ledger entries, where a zero leaves the cell blank; balances
// and totals go through MontantEdition and print their zeros.
std::string MontantNonNul(Currency C) { return C == Currency() ? std::string() : MontantEdition(C); }

// The notes of an account (NC_TYP 0, NC_EXE 0) as rows: text, category, status.
std::vector<std::vector<std::string>> NotesCompte(const std::string& Alias, const std::string& Compte) {
  std::vector<std::vector<std::string>> notes;
  // Alias selects the dossier read. For the parallel alias, the caller must have opened the right
  // dossier first.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias, "SELECT NC_NOTE, NC_CAT, NC_SUS, NC_PER, NC_REG FROM NOTES_COMPTE WHERE CPT_CODE = " + Jet().Texte(Compte) +
                 " AND NC_TYP = 0 AND NC_EXE = 0 ORDER BY NC_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    // The dash stays when the note has no category or when its code isn't found in CATEGORIE_NOTE.
    std::string categorie = "-";
    const std::string cat = Texte(*q, "NC_CAT");
    if (!cat.empty()) {
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_LIB FROM CATEGORIE_NOTE WHERE CN_CODE = " + Jet().Texte(cat));
      if (!c->Eof()) categorie = Texte(*c, "CN_LIB");
    }
    const auto vrai = [&](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
    // A pending note that is also permanent shows as pending. The settled mark is added to
    // whichever status was chosen, so a note that is only settled reads "- (réglé)".
    std::string statut = vrai("NC_SUS") ? "Point en suspens" : vrai("NC_PER") ? "Permanente" : "-";
    if (vrai("NC_REG")) statut += " (réglé)";
    notes.push_back({Brut(*q, "NC_NOTE"), categorie, statut});
  }
  return notes;
}

// A line choice wins over a lot choice, and is matched on the line's Code, not on its position.
// With both negative, the whole comparison is printed.
bool Imprimee(const TLigneComparaison& L, const TOptionsEditionComparaison& O) {
  if (O.Ligne >= 0) return L.Code == O.Ligne;
  return O.Lot < 0 || L.Lot == O.Lot;
}

}  // namespace

std::string RefusEditionComparaison(const TComparaisonComptes& Comparaison, const TOptionsEditionComparaison& Options) {
  const auto& lignes = Comparaison.Lignes;
  // An empty comparison is loaded as one blank line, so an empty parallel account on the first
  // line also counts as nothing to print.
  if (lignes.empty() || lignes.front().CptPara.empty()) return "Aucune donnée à imprimer";
  // The whole comparison is checked here, even when Options selects one line or one lot: an
  // incomplete line elsewhere still refuses the print.
  for (const TLigneComparaison& l : lignes)
    if (l.Cpt.empty() || l.DosPara.empty() || l.CptPara.empty()) return "Edition impossible, une ligne de comparaison n'est pas complétée !";
  // Rights matter only for details and notes, which read the parallel databases; the plain print
  // uses balances already held in the lines.
  if (Options.Detail || Options.Notes)
    for (const TLigneComparaison& l : lignes)
      if (!DroitDossierParallele(CodeCollaborateur(), l.DosPara, l.CabPara))
        return "Vous n'avez pas les droits pour accéder à certains dossiers, l'édition est donc impossible";
  return {};
}

// Walks the working lines in their order, adding for a selected line its summary row, then its
// comment, notes and ledger rows as the options ask, and a total row after the last line of a lot.
// Comparaison isn't const because notes of the parallel side switch its open dossier.
TEditionTableau EditionComparaison(TComparaisonComptes& Comparaison, const TOptionsEditionComparaison& Options) {
  TEditionTableau e;
  e.Titre = "Réciprocité des comptes au " + DateToStr(Comparaison.Fin());
  e.Paysage = true;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  const bool detail = Options.Detail;
  if (detail) {
    e.Colonnes = {{"Date écr.", 18}, {"Jnl", 9}, {"Pièce", 16}, {"Libellé de l'écriture ", 46}, {"Débit", 22, true}, {"Crédit", 22, true}, {"P.", 6},
                  {"Date écr.", 18}, {"Jnl", 9}, {"Pièce", 16}, {"Libellé de l'écriture ", 46}, {"Débit", 22, true}, {"Crédit", 22, true}, {"P.", 6}};
    e.EnTetes.push_back("Dos. Source / Compte / Intitulé / Solde D.S. / Ecart - Dos. Parallèle / Compte / Intitulé / Solde période");
  } else {
    e.Colonnes = {{"Dos. Source", 22}, {"Compte", 22}, {"Intitulé", 50}, {"Solde D.S.", 26, true}, {"Ecart", 26, true}, {"Dos. Parallèle", 24},
                  {"Compte", 22}, {"Intitulé", 50}, {"Solde période", 26, true}};
  }
  const size_t nb = e.Colonnes.size();
  const auto ligneVide = [nb] { return std::vector<std::string>(nb); };
  const auto texteLarge = [&](const std::string& Texte) {
    std::vector<std::string> r = ligneVide();
    // Free text goes into the wide label column of the open dossier's side, whose index depends on
    // the layout.
    r[detail ? 3 : 2] = Texte;
    return r;
  };
  Currency totCpt, totPara, totEcart;
  int32_t lotCourant = 0;
  bool dansLot = false;
  // Does nothing while no lot is open, so the first line brings no total before it and a selection
  // without lines prints none.
  const auto fermerLot = [&] {
    if (!dansLot) return;
    std::vector<std::string> r = ligneVide();
    if (detail) {
      // These cells line up with the summary rows below: in the detailed layout the balance and
      // the difference sit under the debit and credit headings, and the parallel balance in cell
      // 11.
      r[3] = "Total par lot";
      r[4] = MontantEdition(totCpt);
      r[5] = MontantEdition(totEcart);
      r[11] = MontantEdition(totPara);
    } else {
      r[2] = "Total par lot";
      r[3] = MontantEdition(totCpt);
      r[4] = MontantEdition(totEcart);
      r[8] = MontantEdition(totPara);
    }
    e.Lignes.push_back(std::move(r));
    dansLot = false;
  };
  for (TLigneComparaison& l : Comparaison.Lignes) {
    // Skipped before the sums, so a total covers the printed lines only: printing one line gives a
    // total equal to that line.
    if (!Imprimee(l, Options)) continue;
    // Relies on the lines being in lot order. With lots 1, 1, 2, the third line closes lot 1 and
    // resets the sums; lot 2 is closed after the loop.
    if (!dansLot || l.Lot != lotCourant) {
      fermerLot();
      lotCourant = l.Lot;
      dansLot = true;
      totCpt = totPara = totEcart = Currency();
    }
    totCpt += l.SoldeCpt;
    totPara += l.SoldeCptPara;
    totEcart += l.Ecart;
    if (detail)
      e.Lignes.push_back({l.Dos, "", l.Cpt, l.LibCpt, MontantEdition(l.SoldeCpt), MontantEdition(l.Ecart), "", l.DosPara, "", l.CptPara, l.LibCptPara,
                          MontantEdition(l.SoldeCptPara), "", ""});
    else
      e.Lignes.push_back({l.Dos, l.Cpt, l.LibCpt, MontantEdition(l.SoldeCpt), MontantEdition(l.Ecart), l.DosPara, l.CptPara, l.LibCptPara,
                          MontantEdition(l.SoldeCptPara)});
    if (Options.Commentaires && !Trim(l.Commentaire).empty()) e.Lignes.push_back(texteLarge(Trim(l.Commentaire)));
    if (Options.Notes) {
      if (l.NoteCpt) {
        e.Lignes.push_back(texteLarge("Note de compte du dossier en cours (N)"));
        for (const auto& n : NotesCompte("DB_D_COMPTA", l.Cpt)) e.Lignes.push_back(texteLarge(n[0] + " - " + n[1] + " - " + n[2]));
      }
      if (l.NoteCptPara) {
        // The alias may still be bound to the dossier of an earlier line, so it is switched before
        // its notes are read.
        Comparaison.OuvrirDossierLigne(l);
        e.Lignes.push_back(texteLarge("Note de compte du dossier parallèle (N)"));
        for (const auto& n : NotesCompte(AliasCompteReciproque, l.CptPara)) e.Lignes.push_back(texteLarge(n[0] + " - " + n[1] + " - " + n[2]));
      }
    }
    if (detail) {
      // The two ledgers side by side within their display filters: the n-th row holds the n-th line of each.
      TPointageEcritures p(Comparaison);
      p.Charger(l);
      // The pointers refer to entries owned by p, so they hold only while p lives and its two
      // lists stay unchanged.
      std::vector<const TEcritureGL*> gauche, droite;
      for (const TEcritureGL& x : p.Courant)
        if (p.Filtre.Visible(x)) gauche.push_back(&x);
      for (const TEcritureGL& x : p.Parallele)
        if (p.Filtre.Visible(x)) droite.push_back(&x);
      // The longer side sets the row count: with 5 entries on the left and 3 on the right there
      // are 5 rows, the last two blank on the right. Rows pair entries by position, not by amount
      // or date.
      for (size_t i = 0; i < std::max(gauche.size(), droite.size()); ++i) {
        std::vector<std::string> r(NbColonnesDetail);
        // d is the first cell of the side, 0 or 7. A null entry leaves its seven cells empty.
        const auto cote = [&](const TEcritureGL* x, size_t d) {
          if (x == nullptr) return;
          r[d] = DateToStr(x->Date);
          r[d + 1] = x->Jnl;
          r[d + 2] = x->Piece;
          r[d + 3] = x->Lib;
          r[d + 4] = MontantNonNul(x->Debit);
          r[d + 5] = MontantNonNul(x->Credit);
          r[d + 6] = x->Point ? "X" : "";
        };
        cote(i < gauche.size() ? gauche[i] : nullptr, 0);
        cote(i < droite.size() ? droite[i] : nullptr, 7);
        e.Lignes.push_back(std::move(r));
      }
    }
  }
  // The loop closes a lot only when the next one starts, so the last total is added here.
  fermerLot();
  return e;
}

}  // namespace kel
