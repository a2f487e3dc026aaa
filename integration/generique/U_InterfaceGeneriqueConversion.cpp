// The run's conversions on the generic conversions: the chosen interface's three definition rows loaded
// into their records (Charg_EnregIntGen, Charg_EnregIntBal, Charg_EnregIntEcr), then the call the run asks.
// A column the definition database does not hold leaves its member at its default.
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "integration/generique/U_ConversionBalanceGenerique.h"
#include "integration/generique/U_ConversionEcrituresGenerique.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "integration/generique/U_InterfaceGeneriqueExec.h"

namespace kel {

namespace {

// The query comes back on its first row and belongs to the caller, which must keep it alive while
// it reads the columns. No row raises EGestion, so the loaders below do not return a record made
// of defaults alone.
std::unique_ptr<TKELQuery> LireDefinition(const std::string& Base, const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  if (q->Eof()) throw EGestion(TInterfaceGeneriqueExec::MessageParametrage);
  return q;
}

// Valeur is written just when the row has the column, here and in the two readers below, so the
// caller must have given it a meaningful value beforehand; the records do so through their member
// initialisers or empty strings.
void LireEntier(TKELQuery& Q, const char* Nom, int32_t& Valeur) {
  if (TField* f = Q.FindField(Nom)) Valeur = f->AsInteger();
}
void LireTexte(TKELQuery& Q, const char* Nom, std::string& Valeur) {
  if (TField* f = Q.FindField(Nom)) Valeur = f->AsString();
}
void LireBooleen(TKELQuery& Q, const char* Nom, bool& Valeur) {
  if (TField* f = Q.FindField(Nom)) Valeur = f->AsBoolean();
}

// #Nom turns the member's name into the column's name. The two are tied by spelling: renaming a
// member also changes the column looked up, and no error tells when there is none.
#define KEL_ENTIER(Q, R, Nom) LireEntier(Q, #Nom, R.Nom)
// One root gives two columns: IB_CPT reads IB_CPT_POS and IB_CPT_LG. The macro expands to two
// statements, so it must not stand as the body of an if without braces.
#define KEL_POS_LG(Q, R, Racine) \
  LireEntier(Q, #Racine "_POS", R.Racine##_POS); \
  LireEntier(Q, #Racine "_LG", R.Racine##_LG)
#define KEL_TEXTE(Q, R, Nom) LireTexte(Q, #Nom, R.Nom)
#define KEL_BOOLEEN(Q, R, Nom) LireBooleen(Q, #Nom, R.Nom)

// The interface code is text and is quoted for Jet by KELValSQLJet, while the two layouts below
// are sought by number.
TEnregIntGen ChargEnregIntGen(const TInterfaceGeneriqueChoix& I) {
  std::unique_ptr<TKELQuery> q = LireDefinition(
      I.Base(), "SELECT * FROM INTERFACE WHERE INT_CODE = " + KELValSQLJet::Instance().Texte(I.Code));
  TEnregIntGen r;
  KEL_TEXTE(*q, r, INT_CODE);
  KEL_TEXTE(*q, r, INT_LIB);
  KEL_TEXTE(*q, r, INT_CPT_C_DEB);
  KEL_TEXTE(*q, r, INT_CPT_C_FIN);
  KEL_TEXTE(*q, r, INT_CPT_F_DEB);
  KEL_TEXTE(*q, r, INT_CPT_F_FIN);
  KEL_BOOLEEN(*q, r, INT_RADICAL);
  KEL_TEXTE(*q, r, INT_TYPE_SEP);
  KEL_BOOLEEN(*q, r, INT_FORMAT_WIN);
  KEL_BOOLEEN(*q, r, INT_RAZ_FICHIERS);
  // The two layout codes are text in this record. The layouts themselves are found through IbCode
  // and IeCode of the choice, not through these members.
  KEL_TEXTE(*q, r, IB_CODE);
  KEL_TEXTE(*q, r, IE_CODE);
  KEL_BOOLEEN(*q, r, INT_CENT);
  KEL_BOOLEEN(*q, r, INT_SUPPR_ZERO);
  KEL_BOOLEEN(*q, r, INT_TRONCAGE);
  return r;
}

// The number is looked up in the database the choice came from (I.Base()), so a firm layout and a
// dossier layout with the same number are not mixed up.
TEnregIntBal ChargEnregIntBal(const TInterfaceGeneriqueChoix& I) {
  std::unique_ptr<TKELQuery> q =
      LireDefinition(I.Base(), Format("SELECT * FROM INTERFACE_BALANCE WHERE IB_CODE = %d", I.IbCode));
  TEnregIntBal r;
  KEL_ENTIER(*q, r, IB_CODE);
  KEL_POS_LG(*q, r, IB_CPT);
  KEL_POS_LG(*q, r, IB_INT);
  KEL_POS_LG(*q, r, IB_DEB_N);
  KEL_POS_LG(*q, r, IB_CRE_N);
  KEL_POS_LG(*q, r, IB_DC_N);
  KEL_TEXTE(*q, r, IB_DC_N_VAL);
  KEL_POS_LG(*q, r, IB_DEB_NM1);
  KEL_POS_LG(*q, r, IB_CRE_NM1);
  KEL_POS_LG(*q, r, IB_DC_NM1);
  KEL_TEXTE(*q, r, IB_DC_NM1_VAL);
  KEL_POS_LG(*q, r, IB_DEB_NM2);
  KEL_POS_LG(*q, r, IB_CRE_NM2);
  KEL_POS_LG(*q, r, IB_DC_NM2);
  KEL_TEXTE(*q, r, IB_DC_NM2_VAL);
  KEL_POS_LG(*q, r, IB_DEB_NP1);
  KEL_POS_LG(*q, r, IB_CRE_NP1);
  KEL_POS_LG(*q, r, IB_DC_NP1);
  KEL_TEXTE(*q, r, IB_DC_NP1_VAL);
  KEL_ENTIER(*q, r, IB_ENTETE);
  KEL_TEXTE(*q, r, IB_CAR_IGNORE);
  KEL_TEXTE(*q, r, IB_SEP_TXT);
  KEL_POS_LG(*q, r, IB_AUX_CLI);
  KEL_TEXTE(*q, r, IB_AUX_CLI_RADICAL);
  KEL_POS_LG(*q, r, IB_AUX_FOUR);
  KEL_TEXTE(*q, r, IB_AUX_FOUR_RADICAL);
  return r;
}

// Does more than fill the record: it also hands the interface's payment texts to
// DefinirTypesReglement, outside the returned value. Loading the layout for any other purpose than
// the conversion about to run would therefore replace the list in force.
TEnregIntEcr ChargEnregIntEcr(const TInterfaceGeneriqueChoix& I) {
  std::unique_ptr<TKELQuery> q =
      LireDefinition(I.Base(), Format("SELECT * FROM INTERFACE_ECRITURE WHERE IE_CODE = %d", I.IeCode));
  TEnregIntEcr r;
  KEL_ENTIER(*q, r, IE_CODE);
  KEL_POS_LG(*q, r, IE_JNL);
  KEL_POS_LG(*q, r, IE_CPT);
  KEL_POS_LG(*q, r, IE_LIB_CPT);
  KEL_POS_LG(*q, r, IE_INT);
  KEL_POS_LG(*q, r, IE_ANNEE);
  KEL_POS_LG(*q, r, IE_MOIS);
  KEL_POS_LG(*q, r, IE_JOUR);
  KEL_POS_LG(*q, r, IE_PIECE);
  KEL_POS_LG(*q, r, IE_FACTURE);
  KEL_POS_LG(*q, r, IE_DEB);
  KEL_POS_LG(*q, r, IE_CRE);
  KEL_POS_LG(*q, r, IE_DC);
  KEL_TEXTE(*q, r, IE_DC_VAL);
  KEL_POS_LG(*q, r, IE_DEV);
  KEL_POS_LG(*q, r, IE_LET);
  KEL_BOOLEEN(*q, r, IE_TRI);
  KEL_TEXTE(*q, r, IE_FORMAT_DATE);
  KEL_ENTIER(*q, r, IE_ENTETE);
  KEL_POS_LG(*q, r, IE_ANNEE_ECH);
  KEL_POS_LG(*q, r, IE_MOIS_ECH);
  KEL_POS_LG(*q, r, IE_JOUR_ECH);
  KEL_POS_LG(*q, r, IE_SEC1);
  KEL_POS_LG(*q, r, IE_SEC2);
  KEL_POS_LG(*q, r, IE_SEC3);
  KEL_POS_LG(*q, r, IE_LIB_ANA);
  KEL_TEXTE(*q, r, IE_FORMAT_DATE_ECH);
  KEL_TEXTE(*q, r, IE_CAR_IGNORE);
  KEL_TEXTE(*q, r, IE_SEP_TXT);
  KEL_BOOLEEN(*q, r, IE_RUPTURE_PIECE);
  KEL_BOOLEEN(*q, r, IE_RUPTURE_SOLD_ZERO);
  KEL_POS_LG(*q, r, IE_TAUX);
  KEL_POS_LG(*q, r, IE_QTE);
  KEL_POS_LG(*q, r, IE_QTE_UNITE);
  KEL_POS_LG(*q, r, IE_AUX_CLI);
  KEL_TEXTE(*q, r, IE_AUX_CLI_RADICAL);
  KEL_POS_LG(*q, r, IE_AUX_FOUR);
  KEL_TEXTE(*q, r, IE_AUX_FOUR_RADICAL);
  KEL_POS_LG(*q, r, IE_NOTE_ECR);
  KEL_POS_LG(*q, r, IE_NOTE_LIGNE_ECR);
  KEL_POS_LG(*q, r, IE_RGLT);
  KEL_POS_LG(*q, r, IE_SAISIELIBRE1);
  KEL_POS_LG(*q, r, IE_SAISIELIBRE2);
  // The payment texts of the source software translate the payment column: each interface its own list, an
  // interface without one none.
  std::string typesReglement;
  // Read into a local that starts empty, so the call below is made even when the column is missing
  // and the previous interface's list does not stay in force.
  LireTexte(*q, "IE_RGLT_TYPES", typesReglement);
  DefinirTypesReglement(typesReglement);
  return r;
}

#undef KEL_ENTIER
#undef KEL_POS_LG
#undef KEL_TEXTE
#undef KEL_BOOLEEN

}  // namespace

// The general record is loaded for any genre, then just the layout that genre needs, so an
// interface with a balance alone needs no row in INTERFACE_ECRITURE. A missing definition raises
// EGestion before the converter is called.
void ConvertirInterfaceGenerique(const TInterfaceGeneriqueChoix& Interface, const TConversionGenerique& C,
                                 TListeErreurs& Erreurs, TStringList& MessagesMontants, TAttente* Attente) {
  const TEnregIntGen gen = ChargEnregIntGen(Interface);
  switch (C.Genre) {
    case TConversionGenerique::Balance:
      ConvertirBalanceIN(C.CheminIn, C.Source, C.CodeJournal, gen, ChargEnregIntBal(Interface), C.AvecEcritures,
                         C.Reecrire, C.Date, true, C.LgCpt, Attente, &Erreurs, C.LignesSource);
      break;
    case TConversionGenerique::BalanceArchivee:
      // An archived balance takes neither a journal code nor the AvecEcritures and Reecrire
      // settings that the plain balance above receives.
      ConvertirBalanceArchiveeIN(C.CheminIn, C.Source, gen, ChargEnregIntBal(Interface), C.Date, true, C.LgCpt,
                                 Attente, &Erreurs, C.LignesSource);
      break;
    case TConversionGenerique::Ecritures:
      // ChargEnregIntEcr is evaluated as an argument, so the payment texts are in place before the
      // conversion starts. MessagesMontants goes to the two entries conversions and not to the
      // balance ones.
      ConvertirEcrituresIN(C.CheminIn, C.Source, gen, ChargEnregIntEcr(Interface), C.Reecrire, true, C.LgCpt, Attente,
                           C.ModeHistorique, C.PiecesJointes, MessagesMontants, &Erreurs, C.LignesSource);
      break;
    case TConversionGenerique::EcrituresReprise:
      // Differs from the case above by its history setting: RepriseHistorique here, ModeHistorique
      // there.
      ConvertirEcrituresINReprise(C.CheminIn, C.Source, gen, ChargEnregIntEcr(Interface), C.Reecrire, true, C.LgCpt,
                                  Attente, C.RepriseHistorique, C.PiecesJointes, MessagesMontants, &Erreurs,
                                  C.LignesSource);
      break;
  }
}

}  // namespace kel
