// The DSN / accounts reconciliation print (see EditionRapprochementDSN.h).
#include "yearend/payrolltax/qt/EditionRapprochementDSN.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/payrolltax/dsn/RapprochementDSN.h"

namespace kel {

namespace {

std::string MtEditionDSN(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string DatesEditionDSN(TDateTime Debut, TDateTime Fin) { return KELFormater::Date(Debut) + " - " + KELFormater::Date(Fin); }

// The first N characters (code points) of a UTF-8 text.
std::string DebutTexteDSN(const std::string& Texte, size_t N) {
  size_t i = 0, n = 0;
  while (i < Texte.size() && n < N) {
    const unsigned char c = static_cast<unsigned char>(Texte[i]);
    // The first byte of a character gives its length, so the cut never falls inside one. With
    // "été" and N = 2, 0xC3 moves i to 2 and "t" to 3: the result is "ét", three bytes. A last
    // character with bytes missing can push i past the end, hence the limit below.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++n;
  }
  return Texte.substr(0, std::min(i, Texte.size()));
}

}  // namespace

// Builds the whole table in print order, for the preview and for TIQRAsRapDads alike, so both show
// the same rows.
TEditionTableau EditionRapprochementDSN() {
  TRapprochementDSN r;
  const TPeriodesDSN& p = r.Periodes();
  TEditionTableau e;
  e.Titre = "Rapprochement DSN / Comptabilité";
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.EnTetes = {DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier())};
  e.Colonnes = {{"Compte", 30}, {"Intitulé", 110}, {"Solde", 40, true}};
  e.Pied = RaisonSocialeCabinet();
  Currency totalExe;
  for (const TCompteDSN& c : r.DetailTotExe()) {
    e.Lignes.push_back({c.Compte, c.Libelle, MtEditionDSN(c.Solde)});
    totalExe += c.Solde;
  }
  if (e.Lignes.empty()) e.Lignes.push_back({"", "", MtEditionDSN(Currency())});
  // The balances are summed as they are and the sum is rounded once, after the loop.
  totalExe = KELFormater::ArrondiMonnetaire(totalExe);
  Currency fin;
  // Without a part at the end of the exercise the stored lines are not read and the amount stays
  // zero.
  if (p.PartieFin())
    for (const TLigneFinExerciceDSN& l : LireFinExerciceDSN()) fin += l.Montant;
  fin = KELFormater::ArrondiMonnetaire(fin);
  // The declarators are initialised from left to right, and ecart needs civil. With accounts 1000,
  // start 200 and end 150, civil is 1050; against a DSN total of 1040 the gap is 10, and 4
  // justified leaves 6. The gap is positive when the accounts exceed the DSN.
  const Currency debut = r.RemunerationDebut(), civil = totalExe + debut - fin, ecart = civil - r.TotalDSN(), justif = r.TotalJustif();
  e.Lignes.push_back({"", "", ""});
  e.Lignes.push_back({"", "Total des soldes en comptabilité " + DatesEditionDSN(p.Debut, p.Fin), MtEditionDSN(totalExe)});
  // The row is printed even without a part at the start; only its dates are left out.
  e.Lignes.push_back({"+", "Rémunération début d'exercice " + (p.PartieDebut() ? DatesEditionDSN(p.DatePerDeb, p.DatePerFin) : std::string()), MtEditionDSN(debut)});
  e.Lignes.push_back({"-", "Rémunération fin d'exercice " + (p.PartieFin() ? DatesEditionDSN(p.DatePerDeb1, p.DatePerFin1) : std::string()), MtEditionDSN(fin)});
  e.Lignes.push_back({"", "Total des soldes de l'année civile ", MtEditionDSN(civil)});
  e.Lignes.push_back({"", "Total DSN", MtEditionDSN(r.TotalDSN())});
  e.Lignes.push_back({"", "Ecart ", MtEditionDSN(ecart)});
  e.Lignes.push_back({"", "Justification ", MtEditionDSN(justif)});
  e.Lignes.push_back({"", "Ecart non justifié ", MtEditionDSN(ecart - justif)});
  e.Lignes.push_back({"", "", ""});
  // A heading for the lines below, written as an ordinary row because they share the three columns
  // of the accounts.
  e.Lignes.push_back({"Justification", "Libellé", "Montant"});
  for (const TLigneJustifDSN& l : LireJustifDSN()) e.Lignes.push_back({"", DebutTexteDSN(l.Libelle, 50), MtEditionDSN(l.Montant)});
  return e;
}

void PrevisualiserRapprochementDSN(QWidget* Parent) {
  TFicheEditionTableau f(Parent);
  f.setWindowTitle(QStringLiteral("Edition rapprochement DSN / Comptabilité"));
  f.FctCode = "RRDA";
  f.Preparer(EditionRapprochementDSN());
  f.PrevisualiserModal();
}

void TIQRAsRapDads::Preparer() {
  FEdition = EditionRapprochementDSN();
  FPrete = true;
}

// Needs Preparer() first; without it there are no pages. The old pages are cleared before the
// test, so a call after Liberer() leaves none behind.
void TIQRAsRapDads::Executer() {
  FPages.clear();
  if (!FPrete) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  // The report is destroyed on return; the pages kept in FPages outlive it through their shared
  // pointers.
  FPages = PagesQuickRep(*rapport);
}

void TIQRAsRapDads::Liberer() {
  FPages.clear();
  FPrete = false;
  FEdition = TEditionTableau();
}

// Pages are numbered from 1, so page 1 is index 0. at() throws for a number outside 1 to
// NbPagesEdition(), including 0, which wraps to a huge index.
std::shared_ptr<const IPageEnregistree> TIQRAsRapDads::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionRapprochementDSN() {
  // The name must stay the same as the one ClassName() returns.
  EnregistrerClasseIntegrationQR("TIQRAsRapDads", [] { return std::make_unique<TIQRAsRapDads>(); });
}

}  // namespace kel
