// The layout of the demo's booklet statement (see MiseEnPagePlaquette.h).
#include "demo/MiseEnPagePlaquette.h"

#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "ui/StylesPolice.h"

namespace kel::demo {

namespace {

// Both layouts take every font from here, the rule line's included, so the face is changed in one
// place; a Style left out means no style bits.
TPoliceCanevas Police(int32_t Taille, uint8_t Style = 0) {
  TPoliceCanevas p;
  p.Nom = "Liberation Sans";
  p.Taille = Taille;
  p.Style = Style;
  return p;
}

// A band drawn from the sheet's corner; the list stacks them, and their children are placed from the top the
// band gets there.
TCBande* AjouterBande(TListeBandes& Bandes, TTypeBande Type, int32_t Hauteur) {
  auto* b = new TCBande;
  b->SetTypeBande(Type);
  // Every band is given the same top, 20, and differs only in height. Its final Top is known once
  // the list has taken it, so Placer must not be called on a band before this function returns it.
  b->SetBounds({20, 20, 768, 20 + Hauteur});
  b->SetColor(clWhite);
  Bandes.Ajoute(b, true);
  return b;
}

// Vertical bounds in R count from the band's top, while horizontal ones are used as they stand and
// are not shifted by the band's left edge of 20. In a band whose Top is 170, {40, 3, 140, 19}
// becomes {40, 173, 140, 189}. AutoSize is turned off so that the component keeps this rectangle
// whatever its text.
void Placer(TCBande* B, TCComposant* C, TRectVRE R, TPoliceCanevas P, TAlignementTexte A = taGauche) {
  C->SetBounds({R.Left, B->Top() + R.Top, R.Right, B->Top() + R.Bottom});
  C->Font = P;
  C->Alignment = A;
  C->AutoSize = false;
  B->ComposantsEnfants().Ajoute(C);
}

// The layout saved under the state's name, by the demo firm; the bands' components freed either way.
void Enregistrer(const std::string& Fichier, const std::string& NomEtat, TListeBandes& Bandes) {
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(taNormal);
  h.DefinirNomEtat(NomEtat);
  h.DefinirAuteur("Cabinet de démonstration");
  try {
    EnregistrerFeuilleVRE(Fichier, h, Bandes, {});
  } catch (...) {
    // The components are released before the exception goes on, so the caller still learns of the
    // failed write. After Enregistrer, by either way out, pointers to the bands and their children
    // must no longer be used.
    Bandes.DetruireComposants();
    throw;
  }
  Bandes.DetruireComposants();
}

}  // namespace

void EcrireMiseEnPagePlaquette(const std::string& Fichier) {
  TListeBandes bandes;
  const auto bande = [&](TTypeBande Type, int32_t Hauteur) { return AjouterBande(bandes, Type, Hauteur); };
  // Each height must hold the lowest child of its band: the header's rule ends at 142 of 150, the
  // detail fields at 19 of 22, the page number at 28 of 40.
  TCBande* entete = bande(tbHautDePage, 150);
  TCBande* detail = bande(tbDetail, 22);
  // The engine takes the last band for the page's foot.
  TCBande* pied = bande(tbBasDePage, 40);
  const auto texte = [&](TCBande* B, const std::string& Caption, TRectVRE R, TPoliceCanevas P,
                         TAlignementTexte A = taGauche) {
    auto* l = new TCLabel;
    l->Caption = Caption;
    Placer(B, l, R, P, A);
  };
  const auto dyna = [&](const std::string& Code, TRectVRE R, TPoliceCanevas P) {
    auto* d = new TCDyna;
    d->SetCode(Code);
    d->TypeChamp = ktcAlphaNum;
    Placer(entete, d, R, P);
  };
  const auto rubrique = [&](const std::string& Code, uint8_t Type, TRectVRE R, TAlignementTexte A) {
    auto* r = new TCRubrique;
    r->SetCode(Code);
    r->TypeChamp = Type;
    Placer(detail, r, R, Police(10), A);
  };

  // The statement's title is the document's (the state's label), the dossier's name and exercise its own.
  dyna("TITRE", {40, 10, 740, 40}, Police(16, fsGras));
  dyna("NOM_DOSSIER", {40, 50, 500, 68}, Police(11));
  texte(entete, "Exercice du", {40, 74, 120, 92}, Police(10));
  dyna("DATE_DEB_N", {122, 74, 210, 92}, Police(10));
  texte(entete, "au", {212, 74, 232, 92}, Police(10));
  dyna("DATE_FIN_N", {236, 74, 330, 92}, Police(10));
  texte(entete, "Compte", {40, 118, 140, 136}, Police(10, fsGras));
  texte(entete, "Libellé", {150, 118, 560, 136}, Police(10, fsGras));
  texte(entete, "Montant", {580, 118, 740, 136}, Police(10, fsGras), taDroite);
  auto* trait = new TCHBLigne;
  Placer(entete, trait, {40, 140, 740, 142}, Police(10));
  // The three fields repeat the left and right bounds of the heads "Compte", "Libellé" and
  // "Montant"; move a column in both places or the heads no longer stand over their values.
  rubrique("COMPTE", ktcAlphaNum, {40, 3, 140, 19}, taGauche);
  rubrique("INTITULE", ktcAlphaNum, {150, 3, 560, 19}, taGauche);
  rubrique("N", ktcMonnetaire, {580, 3, 740, 19}, taDroite);
  texte(pied, "Page", {620, 12, 700, 28}, Police(9), taDroite);
  auto* page = new TCSysteme;
  page->SetCode("PAGE(L)");
  page->TypeChamp = ktcAlphaNum;
  Placer(pied, page, {704, 12, 740, 28}, Police(9));

  Enregistrer(Fichier, "Compte de résultat simplifié", bandes);
}

void EcrireMiseEnPageLiasse(const std::string& Fichier) {
  TListeBandes bandes;
  TCBande* entete = AjouterBande(bandes, tbHautDePage, 100);
  auto* titre = new TCLabel;
  titre->Caption = "Compte de résultat de l'exercice (2052)";
  Placer(entete, titre, {40, 10, 740, 40}, Police(16, fsGras));
  auto* nom = new TCDyna;
  nom->SetCode("NOM_DOSSIER");
  nom->TypeChamp = ktcAlphaNum;
  Placer(entete, nom, {40, 50, 500, 68}, Police(11));

  Enregistrer(Fichier, "2052", bandes);
}

}  // namespace kel::demo
