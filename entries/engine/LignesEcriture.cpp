// The steps on an entry generator's line list that the direct and the synchronised generators share.
#include "entries/engine/LignesEcriture.h"

#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/ListesLigne.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"

namespace kel {

Variant& TSortieRangee::Place(const TField& Champ) const {
  const int i = Champ.Index();
  if (i < 0 || static_cast<size_t>(i) >= FRangee->size())
    throw ERangeError(Format("Indice de champ hors limites (%d)", i));
  return (*FRangee)[static_cast<size_t>(i)];
}

void TSortieRangee::Entier(TField& Champ, int32_t Valeur) const {
  if (FRangee == nullptr) Champ.SetAsInteger(Valeur);
  else Place(Champ) = Champ.ConvertirValeur(Variant(static_cast<int64_t>(Valeur)));
}

void TSortieRangee::Texte(TField& Champ, const std::string& Valeur) const {
  if (FRangee == nullptr) Champ.SetAsString(Valeur);
  else Place(Champ) = Champ.ConvertirTexte(Valeur);
}

void TSortieRangee::Monnaie(TField& Champ, Currency Valeur) const {
  if (FRangee == nullptr) Champ.SetAsCurrency(Valeur);
  else Place(Champ) = Champ.ConvertirValeur(Variant(Valeur));
}

void TSortieRangee::Booleen(TField& Champ, bool Valeur) const {
  if (FRangee == nullptr) Champ.SetAsBoolean(Valeur);
  else Place(Champ) = Champ.ConvertirValeur(Variant(Valeur));
}

void TSortieRangee::Reel(TField& Champ, double Valeur) const {
  if (FRangee == nullptr) Champ.SetAsFloat(Valeur);
  else Place(Champ) = Champ.ConvertirValeur(Variant(Valeur));
}

void TSortieRangee::DateHeure(TField& Champ, TDateTime Valeur) const {
  if (FRangee == nullptr) Champ.SetAsDateTime(Valeur);
  else Place(Champ) = Champ.ConvertirValeur(Variant(VarDate{Valeur}));
}

void TSortieRangee::Vider(TField& Champ) const {
  if (FRangee == nullptr) Champ.Clear();
  else Place(Champ) = Variant();
}

void TSortieRangee::Date(TField& Champ, TDateTime Valeur) const {
  if (Valeur == 0) Vider(Champ);
  else DateHeure(Champ, Valeur);
}

std::string TSortieRangee::LireTexte(TField& Champ) const {
  if (FRangee == nullptr) return Champ.AsString();
  const Variant& v = Place(Champ);
  return v.Est<std::string>() ? v.Lire<std::string>() : std::string();
}

void TLignesEcriture::EcrireDate(TField& Champ, TDateTime Valeur) {
  if (Valeur == 0)
    Champ.Clear();
  else
    Champ.SetAsDateTime(Valeur);
}

TLignesEcriture::TPivotLigne TLignesEcriture::PivotLigne(const TEcriture& Ecriture, const TLigneEcriture& Ligne,
                                                         TDateTime DateLigne) {
  TPivotLigne pivot{Ligne.LE_DEB_ORG, Ligne.LE_CRE_ORG, 1.0};
  const char monnaie = MonnaieDossier();
  if (Ecriture.ECR_MON != monnaie) {
    pivot.Debit = ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, Ligne.LE_DEB_ORG, DateLigne);
    pivot.Credit = ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, Ligne.LE_CRE_ORG, DateLigne);
    pivot.Taux = Ligne.LE_TAUX;
  }
  return pivot;
}

void TLignesEcriture::RemplirRangLigne(TMemTable& Table, const TLigneEcriture& Ligne, int32_t EcrCode,
                                       const TPivotLigne& Pivot, bool InfosEIC) {
  RemplirRangLigne(Table, TSortieRangee(), Ligne, EcrCode, Pivot, InfosEIC);
}

void TLignesEcriture::RemplirRangLigne(TMemTable& Table, const TSortieRangee& Sortie, const TLigneEcriture& Ligne,
                                       int32_t EcrCode, const TPivotLigne& Pivot, bool InfosEIC) {
  // Row after row the same columns: their fields are found by name once per list of fields (and per thread, the
  // synchronised generator filling its rows on its own).
  enum : size_t {
    Jour, Piece, Facture, Lib, Let, LetP1, LetPartiel, Rapp, Anc, InfosEic, Cpt, ValEcr, BqeDossier, BqeTiers,
    Regl, Folio, Ordre, Tva, Qte, Qte2, Libre1, Libre2, Un, Un2, CptTrf, DebOrg, CreOrg, Taux, Note, DateTva,
    DebPiv, CrePiv, Conv, Ged, DateLet, Ecr
  };
  thread_local TChampsNommes noms(
      {"LE_JOUR",        "LE_PIECE",   "LE_FACTURE",    "LE_LIB",          "LE_LET",          "LE_LETP1",
       "LE_LET_PARTIEL", "LE_RAPP",    "LE_ANC",        "LE_INFOS_EIC",    "CPT_CODE",        "LE_VAL_ECR",
       "LE_BQE_DOSSIER", "LE_BQE_TIERS", "LE_REGL",     "LE_FOLIO",        "LE_ORDRE",        "TVA_CODE",
       "LE_QTE",         "LE_QTE2",    "LE_CHAMP_LIBRE1", "LE_CHAMP_LIBRE2", "UN_CODE",       "UN_CODE2",
       "LE_CPT_TRF",     "LE_DEB_ORG", "LE_CRE_ORG",    "LE_TAUX",         "LE_NOTE",         "LE_DATE_TVA",
       "LE_DEB_PIV",     "LE_CRE_PIV", "LE_CONV",       "LE_GED",          "LE_DATE_LET",     "ECR_CODE"},
      {"LE_INFOS_EIC"});
  const std::vector<TField*>& c = noms.Champs(Table.Fields());
  Sortie.Entier(*c[Jour], Ligne.LE_JOUR);
  Sortie.Texte(*c[Piece], Ligne.LE_PIECE);
  Sortie.Texte(*c[Facture], Ligne.LE_FACTURE);
  Sortie.Texte(*c[Lib], Ligne.LE_LIB);
  Sortie.Texte(*c[Let], Ligne.LE_LET);
  Sortie.Booleen(*c[LetP1], Ligne.LE_LETP1);
  Sortie.Booleen(*c[LetPartiel], Ligne.LE_LET_PARTIEL);
  Sortie.Date(*c[Rapp], Ligne.LE_RAPP);
  Sortie.Date(*c[Anc], Ligne.LE_ANC);
  if (InfosEIC && c[InfosEic] != nullptr) Sortie.Texte(*c[InfosEic], Ligne.LE_INFOS_EIC);
  Sortie.Texte(*c[Cpt], Ligne.CPT_CODE);
  Sortie.Entier(*c[ValEcr], Ligne.LE_VAL_ECR);
  Sortie.Entier(*c[BqeDossier], Ligne.LE_BQE_DOSSIER);
  Sortie.Entier(*c[BqeTiers], Ligne.LE_BQE_TIERS);
  Sortie.Texte(*c[Regl], Ligne.LE_REGL == '\0' ? std::string() : std::string(1, Ligne.LE_REGL));
  Sortie.Entier(*c[Folio], Ligne.LE_FOLIO);
  Sortie.Entier(*c[Ordre], Ligne.LE_ORDRE);
  Sortie.Texte(*c[Tva], Ligne.TVA_CODE);
  Sortie.Monnaie(*c[Qte], Ligne.LE_QTE);
  Sortie.Monnaie(*c[Qte2], Ligne.LE_QTE2);
  Sortie.Texte(*c[Libre1], Ligne.LE_CHAMP_LIBRE1);
  Sortie.Texte(*c[Libre2], Ligne.LE_CHAMP_LIBRE2);
  Sortie.Texte(*c[Un], Ligne.UN_CODE);
  Sortie.Texte(*c[Un2], Ligne.UN_CODE2);
  Sortie.Texte(*c[CptTrf], Ligne.LE_CPT_TRF);
  Sortie.Monnaie(*c[DebOrg], Ligne.LE_DEB_ORG);
  Sortie.Monnaie(*c[CreOrg], Ligne.LE_CRE_ORG);
  Sortie.Reel(*c[Taux], Pivot.Taux);
  if (Sortie.LireTexte(*c[Note]) != Ligne.LE_NOTE) Sortie.Texte(*c[Note], Ligne.LE_NOTE);
  Sortie.Date(*c[DateTva], Ligne.LE_DATE_TVA);
  Sortie.Monnaie(*c[DebPiv], Pivot.Debit);
  Sortie.Monnaie(*c[CrePiv], Pivot.Credit);
  Sortie.Booleen(*c[Conv], false);
  Sortie.Texte(*c[Ged], Ligne.LE_GED);
  Sortie.Date(*c[DateLet], Ligne.LE_DATE_LET);
  Sortie.Entier(*c[Ecr], EcrCode);
}

const TLigneEcriture& TLignesEcriture::Ligne(const std::vector<TLigneEcriture>& Lignes, int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Lignes.size()))
    throw ERangeError(Format("Index de ligne hors limites (%d)", Index));
  return Lignes[static_cast<size_t>(Index)];
}

TLigneEcriture& TLignesEcriture::Ligne(std::vector<TLigneEcriture>& Lignes, int32_t Index) {
  return const_cast<TLigneEcriture&>(Ligne(static_cast<const std::vector<TLigneEcriture>&>(Lignes), Index));
}

void TLignesEcriture::Remplacer(std::vector<TLigneEcriture>& Lignes, int32_t Index, const TLigneEcriture& Ligne) {
  TLignesEcriture::Ligne(Lignes, Index) = Ligne;
}

void TLignesEcriture::SupprimerEcheances(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn) {
  TLigneEcriture& ligne = Ligne(Lignes, NumLgn);
  if (!ligne.ListeEcheances) return;
  ligne.ListeEcheances->ToutSupprimer();
  ligne.ListeEcheances.reset();
}

void TLignesEcriture::ApprouverEcheance(IListeEcheances& Echeances, int32_t NumEcheance, TDateTime DateBAP,
                                        const std::string& Validateur, bool BapAutomatique, bool SurCodeEcheance) {
  TEcheance echeance = Echeances.LEcheances(NumEcheance);
  if (!echeance.BAPs) {
    echeance.BAPs = CreerListeBAPs();
    Echeances.EEcheances(NumEcheance, echeance);
  }
  echeance.BAPs->Ajouter(Validateur, DateBAP, SurCodeEcheance ? echeance.ECH_CODE : 0, 0, BapAutomatique);
}

void TLignesEcriture::AjouterBAPEcheance(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn, int32_t NumEcheance,
                                         TDateTime DateBAP, const std::string& Validateur, bool BapAutomatique,
                                         bool SurCodeEcheance) {
  TLigneEcriture& ligne = Ligne(Lignes, NumLgn);
  if (!ligne.ListeEcheances) throw ERangeError(Format("Index de liste hors limites (%d)", NumEcheance));
  ApprouverEcheance(*ligne.ListeEcheances, NumEcheance, DateBAP, Validateur, BapAutomatique, SurCodeEcheance);
}

void TLignesEcriture::AjouterBAPLigne(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn, TDateTime DateBAP,
                                      const std::string& Validateur, bool BapAutomatique) {
  TLigneEcriture ligne = Ligne(Lignes, NumLgn);
  if (!ligne.BAPs) ligne.BAPs = CreerListeBAPs();
  ligne.BAPs->Ajouter(Validateur, DateBAP, 0, ligne.LE_CODE, BapAutomatique);
  Remplacer(Lignes, NumLgn, ligne);
}

void TLignesEcriture::AjouterAnalytique(TLigneEcriture& Ligne, const TEcriture& Ecriture, TDateTime DateLigne,
                                        const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                                        Currency AnaDebOrg, Currency AnaCreOrg, bool ModeRapide, Currency AnaQte,
                                        Currency AnaQte2) {
  Currency debPiv = AnaDebOrg;
  Currency crePiv = AnaCreOrg;
  const char monnaie = MonnaieDossier();
  if (Ecriture.ECR_MON != monnaie) {
    debPiv = AnaDebOrg == Currency() ? Currency()
                                     : ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, AnaDebOrg, DateLigne);
    crePiv = AnaCreOrg == Currency() ? Currency()
                                     : ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, AnaCreOrg, DateLigne);
  }
  Ligne.ListeAnalytique->Ajouter(AnaN1, AnaN2, AnaN3, KELFormater::ArrondiMonnetaire(AnaDebOrg),
                                 KELFormater::ArrondiMonnetaire(AnaCreOrg), KELFormater::ArrondiMonnetaire(debPiv),
                                 KELFormater::ArrondiMonnetaire(crePiv), ModeRapide, AnaQte, AnaQte2);
}

}  // namespace kel
