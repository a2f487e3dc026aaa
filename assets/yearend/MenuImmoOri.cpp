// The rules of the fixed-asset year-end tool (see MenuImmoOri.h).
#include "assets/yearend/MenuImmoOri.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Presents the fixed-asset register as a tree and adds up its figures by type or by account.
// ConstruireArbreImmo loads the rows into memory, sorts them, hangs them under groups in
// TArbreConstruit and flattens the result into display order. CalculerInfosType and
// CalculerInfosCompte instead walk the table and pass its current row to AjouterCalcul, which adds
// to a shared array of totals; remaining quantity and net value are derived only after the walk.
// The node searches work on the captions, which the tree builds as code, dash and label. The
// remaining functions store notes, format values and look for the generated transfer entry.
struct TLigneArbre {
  std::string Num, Lib, Struct, Npci;
  int Origine = 0;
  bool Tete = false;
  Currency QteRestante;
  int Nature = 1;
};

// Searching backwards from position 0 can match only at the start, so "2313" qualifies and "1023"
// does not.
bool EnCours(const std::string& Npci) { return Npci.rfind("23", 0) == 0; }

// 1 owned, 2 in progress, else the origin (3 leasing, 7 rentals).
int NatureDe(const std::string& Npci, int Origine) {
  // The account takes precedence over the origin: a row of origin 3 on account 2313 has nature 2.
  // This value serves for sorting and for separating account nodes, while the caption comes from
  // GroupeDe.
  if (EnCours(Npci)) return 2;
  if (Origine == 3 || Origine == 7) return Origine;
  return 1;
}

// Tests the origin before the account, so only rows of an origin other than 3 and 7 can be
// captioned as in progress. Image is always set, and both captions for those other origins share
// one image.
std::string GroupeDe(const TLigneArbre& L, int& Image) {
  if (L.Origine == 3) {
    Image = inCreditsBails;
    return "Crédits-Bails";
  }
  if (L.Origine == 7) {
    Image = inLocations;
    return "Locations";
  }
  Image = inImmobilisations;
  return EnCours(L.Npci) ? "Immobilisations en cours" : "Immobilisations";
}

// The disposed quantities per asset: all of them, and those dated from Debut to Fin.
std::map<std::string, std::pair<Currency, Currency>> QuantitesSorties(TDateTime Debut, TDateTime Fin) {
  std::map<std::string, std::pair<Currency, Currency>> sorties;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, CE_DATE, CE_DEJ_CED FROM CESSION");
  for (; !q->Eof(); q->Next()) {
    // The first disposal of an asset creates its pair with zero amounts. Assets without disposals
    // get no key, which is why callers use find.
    auto& s = sorties[q->FieldByName("IM_NUM").AsString()];
    const Currency qte = q->FieldByName("CE_DEJ_CED").AsCurrency();
    s.first = s.first + qte;
    // Whole days are compared and both bounds count, so a disposal recorded during the day of Fin
    // is included.
    const TDateTime d = std::floor(q->FieldByName("CE_DATE").AsDateTime());
    if (d >= Debut && d <= Fin) s.second = s.second + qte;
  }
  return sorties;
}

// Builds the tree with indices instead of pointers, because Noeuds may move its elements as it
// grows. Enfants runs parallel to Noeuds: entry i lists the children of node i.
struct TArbreConstruit {
  std::vector<TNoeudImmo> Noeuds;
  std::vector<std::vector<int>> Enfants;
  std::vector<int> Racines;
  // A negative Parent adds a root. The returned index stays valid because nodes are never removed.
  int Ajouter(int Parent, TNoeudImmo N) {
    Noeuds.push_back(std::move(N));
    Enfants.emplace_back();
    const int i = static_cast<int>(Noeuds.size()) - 1;
    (Parent < 0 ? Racines : Enfants[static_cast<size_t>(Parent)]).push_back(i);
    return i;
  }
  // Writes a node before its children, in the order they were added. The depth is set here and
  // replaces the 0 given when the node was created.
  void Aplatir(int I, int Niveau, std::vector<TNoeudImmo>& Sortie) const {
    TNoeudImmo n = Noeuds[static_cast<size_t>(I)];
    n.Niveau = Niveau;
    Sortie.push_back(std::move(n));
    for (int e : Enfants[static_cast<size_t>(I)]) Aplatir(e, Niveau + 1, Sortie);
  }
};

// Has to agree with TypeDeGroupe, since CalculerInfosCompte compares the two results: 3 gives 1, 7
// gives 2, other origins give 0.
int TypeOrigine(int Origine) { return Origine == 3 ? 1 : Origine == 7 ? 2 : 0; }

// Does nothing without a wait component. The caller sets the maximum and resets the position
// beforehand, as this only moves one step on.
void Progresser(TAttente* Attente, const std::string& Num) {
  if (!Attente) return;
  Attente->SetTexte(Format("Vérification immobilisation \"%s\"...", Num));
  Attente->SetPosition(Attente->Position() + 1);
}

// An asset with no allowance lines yields zero instead of an access to a missing first element.
Currency PremiereDotation(const TEnregImmo& F) {
  return F.Dotation.Count() > 0 ? F.Dotation.LMontants(0) : Currency();
}

// One asset (the current row of T) computed and added into the figures.
void AjouterCalcul(TKELTable& T, bool FiscalUni, TInfosImmo& I) {
  const std::string num = T.FieldByName("IM_NUM").AsString();
  // A false IM_CODEAMOR decides first and gives 1; the revision date only chooses between 2 and 3
  // for the other assets.
  const int nb = !T.FieldByName("IM_CODEAMOR").AsBoolean() ? 1 : RevisionApresFinExercice() ? 3 : 2;
  TCalculImmo calcul(num, DateRevision(), MonnaieDossier(), false, nb, true, false, false, 40);
  calcul.SetFiscalUni(FiscalUni);
  // The calculation is given the caller's table, so T must already stand on the asset, and the
  // table has to be set before Executer.
  calcul.SetDataSet(&T);
  calcul.Executer();
  const TEnregImmo& f = calcul.ImmoFiscal();
  const Currency d = PremiereDotation(f);
  const bool acquisition = DateComprise(DebutExercice(), FinExercice(), f.DateDebut);
  // The exercise's allowance is added whether or not there is a disposal, ahead of the cases
  // below.
  I[iiDotExercice] = I[iiDotExercice] + d;
  if (ExisteCessionPeriode(num, DebutExercice(), DateRevision())) {
    if (f.TotQteSortieSurN > 0) {
      I[iiValeurEntree] = I[iiValeurEntree] + f.Base;
      I[iiAmortDebut] = I[iiAmortDebut] + f.Ampra;
      if (acquisition) I[iiDotAcquisitions] = I[iiDotAcquisitions] + d;
      I[iiAmortFin] = I[iiAmortFin] + d + f.Ampra;
    }
    if (f.Sorties.Count() > 0) {
      I[iiValeurEntree] = I[iiValeurEntree] + f.Base - f.TotValSortie - f.TotValSortieSurN;
      I[iiAmortDebut] = I[iiAmortDebut] + f.Ampra - f.PartAmpraDebEx;
      I[iiDotSorties] = I[iiDotSorties] + f.PartSortie;
      // Within this case the closing depreciation follows from the opening one: 300 less a
      // disposed part of 120 opens at 180, and an allowance of 100 less a disposed part of 40
      // closes at 240.
      I[iiAmortFin] = I[iiAmortFin] + d + f.Ampra - f.PartAmpraDebEx - f.PartSortie;
    }
  } else {
    I[iiValeurEntree] = I[iiValeurEntree] + f.Base - f.TotValSortieSurN;
    I[iiAmortDebut] = I[iiAmortDebut] + f.Ampra;
    if (acquisition) I[iiDotAcquisitions] = I[iiDotAcquisitions] + d;
    I[iiAmortFin] = I[iiAmortFin] + d + f.Ampra;
  }
  I[iiValeurEntree] = I[iiValeurEntree] - f.TotValSortieSurN;
}

// Cuts captions at the first dash and compares the chosen part by prefix, ignoring surrounding
// spaces: "231 - Camion" is found by code with "23" and by label with "cam". A caption without a
// dash counts entirely as code and has an empty label.
int ChercherNoeud(const std::vector<std::string>& Libelles, const std::string& Texte, int& Compteur, bool ParCode) {
  if (Libelles.empty()) return -1;
  const std::string cherche = UpperCase(Texte);
  std::vector<int> trouves;
  for (size_t i = 0; i < Libelles.size(); ++i) {
    const std::string& l = Libelles[i];
    const size_t tiret = l.find('-');
    const std::string partie = ParCode ? (tiret == std::string::npos ? l : l.substr(0, tiret))
                                       : (tiret == std::string::npos ? std::string() : l.substr(tiret + 1));
    if (UpperCase(Trim(partie)).rfind(cherche, 0) == 0) trouves.push_back(static_cast<int>(i));
  }
  // Without a match Compteur keeps its value, and the result 0 cannot be told apart from a match
  // on the first node.
  if (trouves.empty()) return 0;
  // The corrected rank is written back to the caller: with three matches, 5 becomes 2, so stepping
  // past the end stays on the last match.
  Compteur = std::clamp(Compteur, 0, static_cast<int>(trouves.size()) - 1);
  return trouves[static_cast<size_t>(Compteur)];
}

}  // namespace

TArbreImmo ConstruireArbreImmo(TTypeTri Tri) {
  TArbreImmo arbre;
  // Only the overall quantity of each pair is used here, so the date bounds merely need to be
  // wide.
  const auto sorties = QuantitesSorties(-1e9, 1e9);
  std::vector<TLigneArbre> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_IMMO",
        "SELECT IM_NUM, IM_LIB, IM_INTIT_ORIG_INT, IM_STRUCT, IM_STRUCT_TYPE, IM_NPCI, IM_QTE FROM IMMOBILISATIONS");
    for (; !q->Eof(); q->Next()) {
      TLigneArbre l;
      l.Num = q->FieldByName("IM_NUM").AsString();
      l.Lib = q->FieldByName("IM_LIB").AsString();
      l.Origine = q->FieldByName("IM_INTIT_ORIG_INT").AsInteger();
      l.Struct = q->FieldByName("IM_STRUCT").AsString();
      l.Tete = q->FieldByName("IM_STRUCT_TYPE").AsBoolean();
      l.Npci = q->FieldByName("IM_NPCI").AsString();
      l.QteRestante = q->FieldByName("IM_QTE").AsCurrency();
      // An asset of 10 units with disposals of 4 and 6 reaches zero, which later selects the
      // disposed image.
      if (auto s = sorties.find(l.Num); s != sorties.end()) l.QteRestante = l.QteRestante - s->second.first;
      l.Nature = NatureDe(l.Npci, l.Origine);
      lignes.push_back(std::move(l));
    }
  }
  // By nature (owned, in progress, leasing, rentals), then by structure or by account, a structure head before
  // its members.
  std::sort(lignes.begin(), lignes.end(), [Tri](const TLigneArbre& A, const TLigneArbre& B) {
    // The order matters to the loop below, which remembers only the latest head and the latest
    // account node. Members must therefore follow their head directly, and rows of one account
    // must be adjacent. The asset number settles what is left.
    if (A.Nature != B.Nature) return A.Nature < B.Nature;
    if (Tri == ttCompte && A.Npci != B.Npci) return A.Npci < B.Npci;
    if (A.Struct != B.Struct) return A.Struct < B.Struct;
    if (A.Tete != B.Tete) return A.Tete;
    return A.Num < B.Num;
  });

  TArbreConstruit t;
  std::map<std::string, int> groupes;
  // Both are node indices in t, with -1 meaning that none has been created yet.
  int structure = -1, compte = -1;
  std::string structNum, comptePrec;
  int structOrigine = 0, naturePrec = 0;
  auto groupe = [&](const TLigneArbre& L) {
    int image = inImmobilisations;
    const std::string nom = GroupeDe(L, image);
    // Groups are found by caption, so rows that return to an earlier group reuse its node instead
    // of creating a second one.
    auto g = groupes.find(nom);
    if (g != groupes.end()) return g->second;
    if (nom != "Immobilisations") arbre.ImmobilisationsSeules = false;
    return groupes[nom] = t.Ajouter(-1, {0, nom, "", image});
  };
  for (const TLigneArbre& l : lignes) {
    const int g = groupe(l);
    const bool reste = l.QteRestante != Currency();
    if (Tri == ttStructure) {
      // A head becomes the current parent and gets no component node of its own. Its node carries
      // the structure number in Texte.
      if (l.Tete) {
        structure = t.Ajouter(g, {0, l.Struct + " - " + l.Lib, l.Struct, reste ? inStructure : inStructureSortie});
        structNum = l.Struct;
        structOrigine = l.Origine;
        continue;
      }
      // A row that is not a head may not bear its structure's own number. The break ends only the
      // loop, so the nodes built so far are still flattened and returned with the message.
      if (l.Num == l.Struct) {
        arbre.Erreur = Format("Erreur de structure sur l'immobilisation \"%s\" !", l.Num);
        break;
      }
      // The remembered head may belong to an earlier structure or origin. Unless both agree, the
      // asset goes directly under its group.
      const int parent = structure >= 0 && l.Origine == structOrigine && l.Struct == structNum ? structure : g;
      t.Ajouter(parent, {0, l.Num + " - " + l.Lib, l.Num, reste ? inComposant : inComposantSorti});
    } else {
      if (Trim(l.Npci).empty()) {
        arbre.Erreur = Format("Absence de numéro de compte sur l'immobilisation \"%s\" !", l.Num);
        break;
      }
      // The nature is compared as well, because the same account can occur under two groups and
      // needs a node in each.
      if (compte < 0 || l.Npci != comptePrec || l.Nature != naturePrec)
        compte = t.Ajouter(g, {0, l.Npci + " - " + LibelleCompte(Trim(l.Npci)), "", inAucune});
      comptePrec = l.Npci;
      naturePrec = l.Nature;
      // In account order a head is an ordinary row beside its members, and only its image marks
      // it.
      const int image = l.Tete ? (reste ? inStructure : inStructureSortie) : (reste ? inComposant : inComposantSorti);
      t.Ajouter(compte, {0, l.Num + " - " + l.Lib, l.Num, image});
    }
  }
  for (int r : t.Racines) t.Aplatir(r, 0, arbre.Noeuds);
  return arbre;
}

int ChercherNoeudParCode(const std::vector<std::string>& Libelles, const std::string& Texte, int& Compteur) {
  return ChercherNoeud(Libelles, Texte, Compteur, true);
}

int ChercherNoeudParLibelle(const std::vector<std::string>& Libelles, const std::string& Texte, int& Compteur) {
  return ChercherNoeud(Libelles, Texte, Compteur, false);
}

int TypeDeGroupe(const std::string& Groupe) {
  if (Groupe == "Immobilisations") return 0;
  if (Groupe == "Crédits-Bails") return 1;
  return 2;
}

TInfosImmo CalculerInfosType(int Type, bool AvecDotations, TAttente* Attente) {
  TInfosImmo infos{};
  // The window ends at the revision date, so later disposals do not reduce the remaining quantity
  // shown for the type.
  const auto sorties = QuantitesSorties(DebutExercice(), DateRevision());
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "IM_STRUCT_NUM", true, mcPartiel);
  // Reads whichever row the table stands on, so it serves both the counting pass and the main one.
  const auto duType = [&t, Type] { return TypeOrigine(t->FieldByName("IM_INTIT_ORIG_INT").AsInteger()) == Type; };
  // An extra pass counts the rows of the type to size the progress display; it is skipped when
  // nothing will be computed.
  if (Attente && AvecDotations) {
    int nombre = 0;
    for (t->First(); !t->Eof(); t->Next()) nombre += duType() ? 1 : 0;
    Attente->SetValeurMax(nombre);
    Attente->SetPosition(0);
  }
  std::string precedent;
  for (t->First(); !t->Eof(); t->Next()) {
    if (!duType()) continue;
    const std::string num = t->FieldByName("IM_NUM").AsString();
    infos[iiNombre] = infos[iiNombre] + Currency::DepuisEntier(1);
    infos[iiQteImmobilisee] = infos[iiQteImmobilisee] + t->FieldByName("IM_QTE").AsCurrency();
    if (auto s = sorties.find(num); s != sorties.end()) infos[iiQteSortie] = infos[iiQteSortie] + s->second.second;
    // Consecutive rows with the same number are computed once, while count and quantities above
    // are added per row.
    if (AvecDotations && num != precedent) {
      Progresser(Attente, num);
      AjouterCalcul(*t, true, infos);
    }
    precedent = num;
  }
  infos[iiQteRestante] = infos[iiQteImmobilisee] - infos[iiQteSortie];
  // Entry value less closing depreciation, 5000 less 1800 giving 3200. Without allowances the
  // amounts stay at zero and the cell is left alone.
  if (AvecDotations) infos[iiVNC] = infos[iiValeurEntree] - infos[iiAmortFin];
  return infos;
}

TInfosCompte CalculerInfosCompte(const std::string& Compte, const std::string& Groupe, TAttente* Attente) {
  TInfosCompte c;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB, CPT_NOTA FROM COMPTE WHERE CPT_CODE = :CPT", false);
    q->ParamByName("CPT").SetAsString(Compte);
    q->Open();
    // An unknown account leaves Trouve false and the texts empty, but the balance and asset totals
    // below are still computed.
    if (!q->Eof()) {
      c.Trouve = true;
      c.Numero = q->FieldByName("CPT_CODE").AsString();
      c.Intitule = q->FieldByName("CPT_LIB").AsString();
      c.Notes = KELMemo::Formater(q->FieldByName("CPT_NOTA").AsString());
    }
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT SUM(LE_DEB_PIV) AS DEB, SUM(LE_CRE_PIV) AS CRE FROM LIGNE_ECRITURE WHERE CPT_CODE = :CPT",
        false);
    q->ParamByName("CPT").SetAsString(Compte);
    q->Open();
    // The sums of no line are null.
    auto somme = [&q](const char* Champ) { return q->FieldByName(Champ).IsNull() ? Currency() : q->FieldByName(Champ).AsCurrency(); };
    // Debit less credit, so debits of 200 against credits of 500 give -300.
    if (!q->Eof()) c.Solde = somme("DEB") - somme("CRE");
  }
  // Any group other than the three types (the assets in progress) takes every asset of the account.
  const int type = Groupe == "Immobilisations" || Groupe == "Crédits-Bails" || Groupe == "Locations" ? TypeDeGroupe(Groupe) : -1;
  TInfosImmo& i = c.Infos;
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "NPCI_NUM", true, mcPartiel);
  const auto retenue = [&] {
    return t->FieldByName("IM_NPCI").AsString() == Compte &&
           (type < 0 || TypeOrigine(t->FieldByName("IM_INTIT_ORIG_INT").AsInteger()) == type);
  };
  if (Attente) {
    int nombre = 0;
    for (t->First(); !t->Eof(); t->Next()) nombre += retenue() ? 1 : 0;
    Attente->SetValeurMax(nombre);
    Attente->SetPosition(0);
  }
  for (t->First(); !t->Eof(); t->Next()) {
    if (!retenue()) continue;
    const std::string num = t->FieldByName("IM_NUM").AsString();
    Progresser(Attente, num);
    i[iiNombre] = i[iiNombre] + Currency::DepuisEntier(1);
    i[iiQteImmobilisee] = i[iiQteImmobilisee] + t->FieldByName("IM_QTE").AsCurrency();
    const int nb = !t->FieldByName("IM_CODEAMOR").AsBoolean() ? 1 : RevisionApresFinExercice() ? 3 : 2;
    // This calculation serves only the disposed quantity below. AjouterCalcul runs its own for the
    // amounts, with the fiscal option off here and on in CalculerInfosType.
    TCalculImmo calcul(num, DateRevision(), MonnaieDossier(), false, nb, true, false, false, 40);
    calcul.SetDataSet(t.get());
    calcul.Executer();
    if (ExisteCessionPeriode(num, DebutExercice(), DateRevision())) {
      const TEnregImmo& f = calcul.ImmoFiscal();
      i[iiQteSortie] = i[iiQteSortie] + Currency::DepuisDouble(f.TotQteSortie + f.TotQteSortieSurN);
    }
    AjouterCalcul(*t, false, i);
  }
  i[iiQteRestante] = i[iiQteImmobilisee] - i[iiQteSortie];
  i[iiVNC] = i[iiValeurEntree] - i[iiAmortFin];
  return c;
}

bool EnregistrerNotesImmo(const std::string& Numero, const std::string& Notes) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  // An empty number is refused before the key search, and nothing is written unless the record is
  // found.
  if (Numero.empty() || !t->FindKey({Variant(Numero)})) return false;
  // Unchanged notes count as success, which avoids putting the record into edit mode.
  if (t->FieldByName("IM_NOTES").AsString() == Notes) return true;
  t->Edit();
  t->FieldByName("IM_NOTES").SetAsString(Notes);
  t->Post();
  return true;
}

std::pair<std::string, std::string> DureeAnneesMois(double Duree) {
  // Rounding to whole months comes before the split, so the months never reach 12: 2.99 years is
  // 35.88 months, rounded to 36 and shown as "03" and "00".
  int mois = static_cast<int>(std::lround(Duree * 12));
  return {Format("%2.2d", mois / 12), Format("%2.2d", mois % 12)};
}

// An empty or unknown mode falls through to the last label.
std::string LibelleModeEco(const std::string& Mode) {
  if (Mode == "L") return "Linéaire";
  if (Mode == "D") return "Dégressif";
  if (Mode == "M") return "Unité O.";
  return "Non Amort.";
}

int32_t EcritureTransfertGeneree() { return ChercherEcritureParReference("ORI_IGEC_NORMALE", true); }

bool ExisteEcritureGeneree() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_REF = :REF",
      false);
  q->ParamByName("REF").SetAsString("ORI_IGEC_NORMALE");
  q->Open();
  const TDateTime fin = FinExercice();
  // A revision dated exactly on the exercise end counts as not after it.
  const bool apres = fin < DateRevision();
  for (; !q->Eof(); q->Next()) {
    TDateTime d = 0;
    // A line whose parts form no date cannot be placed on either side and is passed over.
    if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                       q->FieldByName("LE_JOUR").AsInteger(), d))
      continue;
    // One line on the right side is enough. With an exercise ending on 31 December and a revision
    // on 31 March following, a line of 31 December does not count and one of 1 January does.
    if (apres ? d > fin : d <= fin) return true;
  }
  return false;
}

}  // namespace kel
