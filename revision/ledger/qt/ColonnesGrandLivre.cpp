// The revision ledger frame's columns: the stored order and shown columns of the entry grids, read from the
// per-user registry ("Colonnes", "ColonnesID" under the frame's key), applied to both grids with the forced
// hides, and the column chooser. Main thread only.
#include <QHeaderView>

#include <string>
#include <vector>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ParametresDossier.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "revision/ledger/qt/F_ChoixColonnesRevision.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace colonnes_gl {

// A free field of the entry settings is managed (PARAMETRE_SAISIE, "O" or a Boolean that is on).
bool ChampLibreGere(int Numero) {
  // A missing table, a closed or empty one, or a column that does not exist counts as not managed,
  // so the callers hide the free-field column instead of failing on FieldByName.
  TKELTable* t = DataModuleBDDCompta().TablePARAMETRE_SAISIE();
  const char* colonne = Numero == 1 ? "PS_CHAMP_LIBRE1_GESTION" : "PS_CHAMP_LIBRE2_GESTION";
  if (t == nullptr || !t->Active() || t->IsEmpty() || t->FindField(colonne) == nullptr) return false;
  const TField& f = t->FieldByName(colonne);
  if (f.DataType() == ftBoolean) return f.AsBoolean();
  return Trim(f.AsString()) == "O";
}

}  // namespace colonnes_gl

// ---- Columns -----------------------------------------------------------------------------------------------------

bool TFrameOutilsRevGrandLivre::QuantitesCompte() const {
  // The setting covers the whole file and CPT_QTE the account of the current balance line, so the
  // answer can change with the account.
  return GestionQuantitesActive() && Donnees.LigneBalance().CPT_QTE == "O";
}

// Converts a column's fixed identity (its logical index) into its present place on screen. The
// result goes stale as soon as a section moves, and is -1 for an identity the header does not
// have.
int32_t TFrameOutilsRevGrandLivre::PositionColonne(int32_t Identite) const {
  return DBGridLIGNE_ECRITURE->horizontalHeader()->visualIndex(Identite);
}

// Places the stored identities one after the other from place 5. With "7;5", column 7 moves to
// place 5, which pushes 5 and 6 one place right; column 5 is then found at place 6 and stays
// there. Columns the text does not name end up after the named ones.
void TFrameOutilsRevGrandLivre::OrdonnerColonnes() {
  TRegistre r;
  r.SetChemin(CleRegistreColonnes());
  r.Charger();
  std::string ids = r.Existe("ColonnesID") ? r.Champ("ColonnesID", "").AsString() : std::string();
  if (ids.empty()) ids = "5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26";
  QHeaderView* hn = DBGridLIGNE_ECRITURE->horizontalHeader();
  QHeaderView* hp = DBGridEcrNM1->horizontalHeader();
  int cible = 5;
  size_t debut = 0;
  while (debut < ids.size()) {
    const size_t fin = ids.find(';', debut);
    const std::string texte = ids.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    debut = fin == std::string::npos ? ids.size() : fin + 1;
    int identite = -1;
    try {
      identite = std::stoi(texte);
    } catch (const std::exception&) {
      // An unreadable or empty piece, as in "5;;6", is skipped without using up a target place. A
      // closing ";" gives no piece at all, since the loop ends there.
      continue;
    }
    // The first five columns are fixed: neither their identities nor their places take part in the
    // ordering.
    if (identite < 5 || identite >= NbColonnesN || cible >= NbColonnesN) continue;
    const int position = hn->visualIndex(identite);
    if (position < 5) continue;
    // The earlier grid's column at the same place follows.
    const int logiqueNM1 = hp->logicalIndex(position);
    // Both headers must make the same move, so the earlier grid's column was looked up before this
    // line, while position still described the two grids.
    hn->moveSection(position, cible);
    if (logiqueNM1 >= 0) hp->moveSection(hp->visualIndex(logiqueNM1), cible);
    ++cible;
  }
}

// Letters belong to places, not to columns: letter k speaks for whatever column stands at place 5
// + k. The order therefore has to be settled before the letters are applied.
void TFrameOutilsRevGrandLivre::AppliquerColonnes() {
  TRegistre r;
  r.SetChemin(CleRegistreColonnes());
  r.Charger();
  std::string lettres = r.Existe("Colonnes") ? r.Champ("Colonnes", "").AsString() : std::string();
  if (lettres.empty()) lettres = std::string(18, 'O');
  // Texts written by earlier versions are widened to the columns added since.
  const std::string lu = lettres;
  // An 18-letter text passes through both tests: it grows to 20 here, then to 22 on the next line.
  // The second insertion shifts the first, so the added letters end at indexes 12-13 and 18-19,
  // that is places 17-18 and 23-24, all shown.
  if (lettres.size() == 18) lettres.insert(16, "OO");
  if (lettres.size() == 20) lettres.insert(12, "OO");
  bool ecrire = lettres != lu || !r.Existe("Colonnes");
  r.Champ("Colonnes", lettres).SetAsString(lettres);
  if (!r.Existe("ColonnesID") || r.Champ("ColonnesID", "").AsString().empty()) {
    std::string ids;
    QHeaderView* hn = DBGridLIGNE_ECRITURE->horizontalHeader();
    // With no stored order, the one on screen is recorded from left to right, for example "5;6;7;"
    // and so on when nothing has been moved.
    for (int p = 5; p < NbColonnesN; ++p) ids += std::to_string(hn->logicalIndex(p)) + ";";
    r.Champ("ColonnesID", ids).SetAsString(ids);
    ecrire = true;
  }
  // Must come before OrdonnerColonnes, which loads the registry again through its own object and
  // would otherwise miss an order recorded just above.
  if (ecrire) r.Enregistrer();
  OrdonnerColonnes();
  QHeaderView* hn = DBGridLIGNE_ECRITURE->horizontalHeader();
  for (size_t k = 0; k < lettres.size(); ++k) {
    const int p = 5 + static_cast<int>(k);
    if (p >= NbColonnesN) break;
    // Sets both states, so a column hidden by an earlier call is shown again when its letter is
    // "O". Any other letter hides, and places beyond the end of the text keep their state.
    DBGridLIGNE_ECRITURE->setColumnHidden(hn->logicalIndex(p), lettres[k] != 'O');
  }
  // Hidden whatever the letters say.
  const bool qte = QuantitesCompte();
  if (BitBtnVerifDeverif->isHidden()) DBGridLIGNE_ECRITURE->setColumnHidden(colVerif, true);
  // The document marks need the document store, the scanning program or the entries' document addresses.
  if (!BoutonGED->GedAutorisee() && !LorvaneInstaller && !BooleenParametreDossier("PAR_URL_PIECE"))
    DBGridLIGNE_ECRITURE->setColumnHidden(colGED, true);
  if (!DossierPublieWeb()) DBGridLIGNE_ECRITURE->setColumnHidden(colEcrIVolta, true);
  // Unlike the other forced columns, the invoice number is also forced visible, so its stored
  // letter has no effect.
  if (!NumerotationFactureActive()) DBGridLIGNE_ECRITURE->setColumnHidden(colFacture, true);
  else DBGridLIGNE_ECRITURE->setColumnHidden(colFacture, false);
  if (!qte)
    for (int c : {static_cast<int>(colQte), static_cast<int>(colUnite), static_cast<int>(colPrixUnit),
                  static_cast<int>(colQte2), static_cast<int>(colUnite2)})
      DBGridLIGNE_ECRITURE->setColumnHidden(c, true);
  if (!colonnes_gl::ChampLibreGere(1)) DBGridLIGNE_ECRITURE->setColumnHidden(colSaisieLibre1, true);
  if (!colonnes_gl::ChampLibreGere(2)) DBGridLIGNE_ECRITURE->setColumnHidden(colSaisieLibre2, true);
  // The earlier grid follows the N grid's visibility, place by place.
  QHeaderView* hp = DBGridEcrNM1->horizontalHeader();
  for (int p = 0; p < NbColonnesN; ++p) {
    const int lp = hp->logicalIndex(p);
    // The match is by place, which holds because OrdonnerColonnes moves the two headers together.
    // Logical columns from 25 up are left alone in the earlier grid.
    if (lp >= 0 && lp < 25) DBGridEcrNM1->setColumnHidden(lp, DBGridLIGNE_ECRITURE->isColumnHidden(hn->logicalIndex(p)));
  }
  DimensionnerLibelles();
}

void TFrameOutilsRevGrandLivre::ChoisirColonnes() {
  std::vector<std::string> ignorer;
  // The chooser is given places as text, not identities, so the list has to be built from the
  // order on screen at this moment.
  const auto ignorerId = [&](int Identite) { ignorer.push_back(std::to_string(PositionColonne(Identite))); };
  // Tests the file's setting and not the account's flag: the quantity columns can be chosen while
  // an account without quantities is displayed, and AppliquerColonnes still hides them for that
  // account.
  if (!GestionQuantitesActive())
    for (int c : {static_cast<int>(colQte), static_cast<int>(colUnite), static_cast<int>(colPrixUnit),
                  static_cast<int>(colQte2), static_cast<int>(colUnite2)})
      ignorerId(c);
  if (BitBtnVerifDeverif->isHidden()) ignorerId(colVerif);
  if (!DossierPublieWeb()) ignorerId(colEcrIVolta);
  if (!colonnes_gl::ChampLibreGere(1)) ignorerId(colSaisieLibre1);
  if (!colonnes_gl::ChampLibreGere(2)) ignorerId(colSaisieLibre2);
  static TFormChoixColonnesRevision* choix = nullptr;
  CreerFiches().CreerFiche(choix);
  if (choix) {
    choix->ModeGL = true;
    choix->Debut = 5;
    choix->DBGrid = DBGridLIGNE_ECRITURE;
    choix->SetLstColonnesAIgnorer(ignorer);
    ExecuterModal(*choix);
  }
  // Runs whatever came of the chooser, and reads the order and letters back from the registry.
  AppliquerColonnes();
}

}  // namespace kel
